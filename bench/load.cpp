// Loading the game's words: the dictionary's two lists and the level table read and split as
// the game reads them (with the word index built), side by side with a plain read of the
// same files into memory, in a warm loop and (the player's one load) in a fresh process
// each time. Reported as the ratio of the two.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/RunSelf.h"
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

// The words as the game loads them: the dictionary's two lists (with the word index) and the
// level table split into levels. Freed when it goes, after the clock is read.
struct GameWords {
  GameManager gm;
  std::vector<std::string> levels;
  GameWords() {
    gm.LoadKalamat();
    auto table = eng::Resources::loadText("levels");
    levels = GetAllWord::LoadWordList(table ? *table : std::string());
    benchmark::DoNotOptimize(levels.data());
  }
};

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
    GameWords loaded;
    words = loaded.gm.KalamatEzafi.size();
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

// The player's one load, in a fresh process: this program started again with
// QUORVANE_BENCH_COLD_LOAD set, which loads once (nothing of the heap or the code warmed
// by an earlier load), then reads the files raw, prints both times and exits.
bool runColdChild() {
  if (!std::getenv("QUORVANE_BENCH_COLD_LOAD")) return false;
  using clock = std::chrono::steady_clock;
  eng::Paths::setResourceFolder(QUORVANE_DATA_DIR);
  const fs::path data = QUORVANE_DATA_DIR;
  auto t0 = clock::now();
  GameWords loaded;
  auto t1 = clock::now();
  std::size_t bytes = 0;
  for (const fs::path& f : {data / "Kalamat/Words.txt", data / "Kalamat/WordsShow.txt", data / "levels.txt"})
    bytes += RawRead(f).size();
  benchmark::DoNotOptimize(bytes);
  auto t2 = clock::now();
  std::printf("%f %f\n", std::chrono::duration<double, std::micro>(t1 - t0).count(),
              std::chrono::duration<double, std::micro>(t2 - t1).count());
  std::fflush(stdout);
  _exit(0);
}

void BM_WordsLoadColdProcess(benchmark::State& state) {
  double load = 0, raw = 0;
  for (auto _ : state) {
    const std::optional<std::string> out = bench::runSelf({"QUORVANE_BENCH_COLD_LOAD=1"});
    if (!out) return state.SkipWithError("no pipe");
    double l = 0, r = 0;
    if (std::sscanf(out->c_str(), "%lf %lf", &l, &r) != 2) return state.SkipWithError("the fresh process gave no figures");
    load += l;
    raw += r;
  }
  state.counters["load_us"] = load / double(state.iterations());
  state.counters["raw_us"] = raw / double(state.iterations());
  state.counters["ratio"] = raw > 0 ? load / raw : 0;
}
BENCHMARK(BM_WordsLoadColdProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// A fresh process started by the benchmark does its one run and exits before the benchmarks
// are even listed: every static of the program stands by then.
int main(int argc, char** argv) {
  if (runColdChild()) return 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
