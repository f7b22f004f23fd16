// Opening a VLX file of 100,000 words and looking up 10,000 of them (found and not found), and
// reading pages of it. The open is timed with one and with twelve pages per word: only the
// header, tense and word lists should count, not the number of pages. A file of 500,000 words
// with twelve pages each (a size table far over the 64 MiB of one page) is opened too, with
// the memory it takes (only with FLEXEL_BENCH_HUGE_VLX=1).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/vlx_bench_support.h"
#include "common/vlx_reader.h"
#include "constructor/vlx_writer.h"

namespace {

constexpr int kWords = 100000;

// A file of kWords words with pages for tenses 1..pages, made on first use.
const std::string& LargeFile(int pages = 1) {
  static std::map<int, std::string> made;
  if (auto it = made.find(pages); it != made.end()) return it->second;
  const auto file = flexel::bench::BenchFolder() / ("large" + std::to_string(pages) + ".vlx");
  flexel::TVlxWriter writer;
  std::vector<std::string> index;
  std::vector<std::string> tenses;
  for (int t = 1; t <= pages; ++t)
    tenses.push_back(std::to_string(t) + ":Tense " + std::to_string(t));
  for (int w = 0; w < kWords; ++w) {
    index.push_back(flexel::bench::BenchWord(w));
    for (int t = 1; t <= pages; ++t) {
      writer.WritePage(index.back(), std::to_string(t),
                       {flexel::bench::BenchPage(index.back(), t)});
    }
  }
  writer.WriteList({}, flexel::kHeaderStream, {"NAME=Large", "SIL=lrg"}, true);
  writer.WriteList({}, flexel::kTensesStream, tenses, true);
  writer.WriteList({}, flexel::kIndexStream, index, true);
  writer.WriteSizesAndMarker();
  writer.Save(file.string());
  return made.emplace(pages, file.string()).first->second;
}

void BM_OpenLargeFile(benchmark::State& state) {
  const std::string& path = LargeFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    flexel::Tvlx vlx(path);
    benchmark::DoNotOptimize(vlx.WordCount());
  }
}
BENCHMARK(BM_OpenLargeFile)
    ->ArgName("pages")
    ->Arg(1)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Resident memory of this process now, in bytes (0 when it cannot be read).
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

// 500,000 words x 12 tenses, each page a short paragraph: what counts is the number of streams
// and the size table listing them all. Written once per process, by a child process, so that
// the writer's memory does not count in the reader's.
constexpr int kHugeWords = 500000;
constexpr int kHugeTenses = 12;
const std::string& HugeFile() {
  static const std::string path = [] {
    const auto file = flexel::bench::BenchFolder() / "huge.vlx";
    const pid_t child = ::fork();
    if (child != 0) {
      int status = 0;
      if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
          WEXITSTATUS(status) != 0) {
        return std::string();
      }
      return file.string();
    }
    flexel::TVlxWriter writer;
    std::vector<std::string> index;
    index.reserve(kHugeWords);
    std::vector<std::string> tenses;
    for (int t = 1; t <= kHugeTenses; ++t)
      tenses.push_back(std::to_string(t) + ":Tense " + std::to_string(t));
    for (int w = 0; w < kHugeWords; ++w) {
      index.push_back(flexel::bench::BenchWord(w));
      for (int t = 1; t <= kHugeTenses; ++t) {
        writer.WritePage(index.back(), std::to_string(t),
                         {"<p>" + index.back() + "-" + std::to_string(t) + "</p>"});
      }
    }
    writer.WriteList({}, flexel::kHeaderStream, {"NAME=Huge", "SIL=hug"}, true);
    writer.WriteList({}, flexel::kTensesStream, tenses, true);
    writer.WriteList({}, flexel::kIndexStream, index, true);
    writer.WriteSizesAndMarker();
    writer.Save(file.string());
    ::_exit(0);
  }();
  return path;
}

// Opens the huge file and reads a page near its end; the counters give the file's and the
// size table's bytes and the memory of the process with the file open.
void BM_OpenHugeFile(benchmark::State& state) {
  const std::string& path = HugeFile();
  if (path.empty()) {
    state.SkipWithError("the huge file could not be written");
    return;
  }
  const double before = ResidentBytes();
  double resident = 0;
  std::size_t sizeLines = 0;
  for (auto _ : state) {
    const flexel::Tvlx vlx(path);
    const std::string last = flexel::bench::BenchWord(kHugeWords - 1);
    const std::string page = vlx.PageText(last, kHugeTenses);
    if (vlx.WordCount() != kHugeWords || page.find(last + "-12") == std::string::npos) {
      state.SkipWithError("the huge file did not open whole");
    }
    state.PauseTiming();
    resident = std::max(resident, ResidentBytes());
    sizeLines = vlx.SizeLines().size();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["size_lines"] = static_cast<double>(sizeLines);
  state.counters["resident_MB"] = resident / (1 << 20);
  state.counters["resident_before_MB"] = before / (1 << 20);
}
// Registered in main only with FLEXEL_BENCH_HUGE_VLX=1: the file takes about 1.4 GB of disk
// and its writer about 4 GB of memory.

void BM_LookUp10000Words(benchmark::State& state) {
  const flexel::Tvlx vlx(LargeFile());
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < 10000; ++i) {
      // Every other word is one of the file's in other letter case, the rest are not in it.
      std::string word = flexel::bench::BenchWord(i * 17 % kWords);
      if (i % 2 == 0) {
        word[0] = 'W';
      } else {
        word += "-";  // no generated word holds a hyphen
      }
      found += vlx.ContainsWord(word) ? 1 : 0;
    }
    if (found != 5000) state.SkipWithError("wrong number of words found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LookUp10000Words)->Unit(benchmark::kMillisecond);

void BM_ReadPage(benchmark::State& state) {
  const flexel::Tvlx vlx(LargeFile());
  int i = 0;
  for (auto _ : state) {
    const std::string page = vlx.PageText(flexel::bench::BenchWord(i++ * 7919 % kWords), 1);
    if (page.empty()) state.SkipWithError("page missing");
    benchmark::DoNotOptimize(page.data());
  }
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (const char* huge = std::getenv("FLEXEL_BENCH_HUGE_VLX"); huge && std::string(huge) == "1") {
    benchmark::RegisterBenchmark("BM_OpenHugeFile", BM_OpenHugeFile)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(flexel::bench::BenchFolder());
  return 0;
}
