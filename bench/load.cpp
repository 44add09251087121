// Loading the game's words: the dictionary's two lists and the level table read and split as
// the game reads them (with the word index built), side by side with a plain read of the
// same files into memory. Reported as the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"

namespace {

namespace fs = std::filesystem;

std::string RawRead(const fs::path& p) {
  std::string s;
  if (FILE* f = std::fopen(p.c_str(), "rb")) {
    std::fseek(f, 0, SEEK_END);
    s.resize(std::size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    s.resize(std::fread(s.data(), 1, s.size(), f));
    std::fclose(f);
  }
  return s;
}

void BM_WordsLoadAgainstRawRead(benchmark::State& state) {
  eng::Paths::setResourceFolder(QUORVANE_DATA_DIR);
  const fs::path data = QUORVANE_DATA_DIR;
  const fs::path files[] = {data / "Kalamat/Words.txt", data / "Kalamat/WordsShow.txt", data / "levels.txt"};
  using clock = std::chrono::steady_clock;
  double raw = 0, load = 0;
  std::size_t words = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    std::size_t bytes = 0;
    for (const fs::path& f : files) bytes += RawRead(f).size();
    benchmark::DoNotOptimize(bytes);
    auto t1 = clock::now();
    GameManager gm;
    gm.LoadKalamat();
    auto table = eng::Resources::loadText("levels");
    std::vector<std::string> levels = GetAllWord::LoadWordList(table ? *table : std::string());
    benchmark::DoNotOptimize(levels.data());
    words = gm.KalamatEzafi.size();
    auto t2 = clock::now();
    raw += std::chrono::duration<double, std::micro>(t1 - t0).count();
    load += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  state.counters["raw_us"] = raw / double(state.iterations());
  state.counters["load_us"] = load / double(state.iterations());
  state.counters["ratio"] = raw > 0 ? load / raw : 0;
  state.counters["words"] = double(words);
}
BENCHMARK(BM_WordsLoadAgainstRawRead)->Unit(benchmark::kMicrosecond);

}  // namespace
