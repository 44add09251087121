/*
 * Tests the backend that createAudio() returns, through real SDL_mixer playback and through its
 * fallback. The fixture writes short tones to a temporary folder, picks an audio driver and only
 * then creates the backend. Its tests start clips on the effects and music channels, then compare
 * what the backend reports with what the mixer holds. The fallback tests use no fixture: they
 * break the driver setting, create the backend, put the environment back and check that a
 * NullAudioBackend came out.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/SdlBackends.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit tone of the given length.
void writeWav(const fs::path& file, float seconds, float hz) {
  const int rate = 22050, n = int(seconds * rate);
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 of header plus the samples. For 0.1 s, n is
  // 2205, so the data is 4410 bytes and this field 4446.
  u32(o, 36 + n * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, n * 2);
  // The peak of 8000 fits 16 bits. Going through int16_t first keeps the sign bits of negative
  // samples.
  for (int i = 0; i < n; ++i) u16(o, std::uint16_t(std::int16_t(8000 * std::sin(2 * kPi * hz * i / rate))));
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test processes running at once out of each other's folder.
    dir = fs::temp_directory_path() / ("sdl_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "long.wav", 3, 440);
    writeWav(dir / "mid.wav", 1.5f, 660);
    writeWav(dir / "short.wav", 0.1f, 880);
    audio = createAudio();
    // Borrowed from audio, and null if the fallback came back; the assertion then fails and the
    // test body is skipped.
    sdl = dynamic_cast<SdlAudioBackend*>(audio.get());
    ASSERT_TRUE(sdl) << "the dummy audio driver should open";
  }
  void TearDown() override {
    // The backend goes before the files it loaded from.
    audio.reset();
    fs::remove_all(dir);
  }
  // The mixer remembers a channel's last chunk even after it stops, so this shows which samples
  // were used, not that they are sounding.
  static Mix_Chunk* on(AudioChannel ch) { return Mix_GetChunk(SdlAudioBackend::mixerChannel(ch)); }

  fs::path dir;
  std::unique_ptr<AudioBackend> audio;
  SdlAudioBackend* sdl = nullptr;
};

}  // namespace

TEST_F(SdlAudio, NewEffectCutsTheLastAndMusicPlaysBeside) {
  int longClip = audio->loadClip((dir / "long.wav").string());
  int midClip = audio->loadClip((dir / "mid.wav").string());
  ASSERT_NE(longClip, 0);
  ASSERT_NE(midClip, 0);
  EXPECT_EQ(audio->loadClip((dir / "missing.wav").string()), 0);

  audio->play(AudioChannel::Effects, longClip, false);
  Mix_Chunk* first = on(AudioChannel::Effects);
  audio->play(AudioChannel::Effects, midClip, false);
  // -1 counts the playing channels. Both clips last over a second, so an uncut first one would
  // make this 2.
  EXPECT_EQ(Mix_Playing(-1), 1) << "the first clip must not go on elsewhere";
  Mix_Chunk* second = on(AudioChannel::Effects);
  EXPECT_NE(second, first);
  EXPECT_TRUE(audio->isPlaying(AudioChannel::Effects));

  audio->play(AudioChannel::Music, longClip, true);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(on(AudioChannel::Effects), second) << "music leaves the effect alone";
  EXPECT_TRUE(audio->isPlaying(AudioChannel::Effects));

  audio->play(AudioChannel::Effects, 0, false);  // nothing: still cuts what was there
  EXPECT_FALSE(audio->isPlaying(AudioChannel::Effects));
  EXPECT_TRUE(audio->isPlaying(AudioChannel::Music));
  audio->stop(AudioChannel::Music);
  EXPECT_FALSE(audio->isPlaying(AudioChannel::Music));
}

TEST_F(SdlAudio, MusicLoopsWhileAnEffectEnds) {
  int clip = audio->loadClip((dir / "short.wav").string());
  ASSERT_NE(clip, 0);
  audio->play(AudioChannel::Music, clip, true);
  audio->play(AudioChannel::Effects, clip, false);
  // A tenth of a second long: wait well past it.
  for (int i = 0; i < 200 && audio->isPlaying(AudioChannel::Effects); ++i) SDL_Delay(10);
  EXPECT_FALSE(audio->isPlaying(AudioChannel::Effects));
  // Three lengths of the clip, so music that didn't loop would be silent by now.
  SDL_Delay(300);
  EXPECT_TRUE(audio->isPlaying(AudioChannel::Music));
}

TEST_F(SdlAudio, AFileIsDecodedOnce) {
  int first = audio->loadClip((dir / "mid.wav").string());
  ASSERT_NE(first, 0);
  audio->play(AudioChannel::Effects, first, false);
  Mix_Chunk* chunk = on(AudioChannel::Effects);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(audio->loadClip((dir / "mid.wav").string()), first);
  audio->play(AudioChannel::Effects, audio->loadClip((dir / "mid.wav").string()), false);
  EXPECT_EQ(on(AudioChannel::Effects), chunk) << "the same decoded samples play again";
  EXPECT_NE(audio->loadClip((dir / "short.wav").string()), first);
}

TEST(SdlAudioFallback, NoDeviceGivesTheRecordingBackend) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer; afterwards was only tells unset from set.
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = createAudio();
  if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  auto* null = dynamic_cast<NullAudioBackend*>(audio.get());
  ASSERT_TRUE(null);
  int clip = null->loadClip("a.wav");
  null->play(AudioChannel::Effects, clip, false);
  EXPECT_TRUE(null->isPlaying(AudioChannel::Effects));
}

TEST(SdlAudioFallback, ASoundCardThatIsNotThereFallsBackWithoutPrinting) {
  // ALSA asked for a card no machine has: it fails as on a machine without sound, and its
  // complaints would go straight to stderr.
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CARD", "QuorvaneNoSuchCard", 1);
  const fs::path err = fs::temp_directory_path() / ("sdl_audio_err_" + std::to_string(::getpid()));
  std::fflush(stderr);
  const int keep = dup(2);
  FILE* f = std::fopen(err.c_str(), "w");
  ASSERT_TRUE(f);
  // Redirects the descriptor itself, so library output that bypasses this program's streams is
  // caught too.
  dup2(fileno(f), 2);
  auto audio = createAudio();
  // Flushed before descriptor 2 is restored, so pending text lands in the file.
  std::fflush(stderr);
  dup2(keep, 2);
  close(keep);
  std::fclose(f);
  unsetenv("ALSA_CARD");
  if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(err);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(err);
  EXPECT_TRUE(dynamic_cast<NullAudioBackend*>(audio.get()));
  EXPECT_EQ(printed, "");
}
