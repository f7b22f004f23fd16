// Search while typing in the conjugation view's word list: 100,000 words of a VLX file read
// through the engine's object model as the view reads them, each keystroke a search of a list
// whose rows are read on demand (a cold list per typed word: the worst case).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/vlx_bench_support.h"
#include "common/vlx_reader.h"
#include "constructor/vlx_writer.h"
#include "desktop/word_index.h"
#include "platform/automation/client.h"

namespace {

using flexel::automation::Dispatch;

constexpr int kWords = 100000;

const std::string& LargeFile() {
  static const std::string path = [] {
    const auto file = flexel::bench::BenchFolder() / "search.vlx";
    flexel::TVlxWriter writer;
    std::vector<std::string> index;
    for (int w = 0; w < kWords; ++w) {
      index.push_back(flexel::bench::BenchWord(w));
      writer.WritePage(index.back(), "1", {flexel::bench::BenchPage(index.back(), 1)});
    }
    writer.WriteList({}, flexel::kHeaderStream, {"NAME=Large", "SIL=lrg"}, true);
    writer.WriteList({}, flexel::kTensesStream, {"1:Tense 1"}, true);
    writer.WriteList({}, flexel::kIndexStream, index, true);
    writer.WriteSizesAndMarker();
    writer.Save(file.string());
    return file.string();
  }();
  return path;
}

// The engine's word list, as the conjugation view holds it.
struct EngineList {
  Dispatch languages;
  Dispatch words;
  int count = 0;
};

EngineList& Engine() {
  static EngineList list = [] {
    EngineList l;
    l.languages = flexel::automation::CreateObject("Lexoro5vlx.Languages");
    l.languages.Put("htmldir", (flexel::bench::BenchFolder() / "html").string() + "/");
    l.languages.Put("stringdata", LargeFile());
    l.words = l.languages.Get("Item", {0}).Get("PartsOfSpeech").Get("Item", {0}).Get("Words");
    l.count = l.words.Get("Count").ToInt();
    return l;
  }();
  return list;
}

flexel::desktop::TWordRecord ReadRow(int i) {
  flexel::desktop::TWordRecord record;
  const Dispatch item = Engine().words.Get("Item", {i});
  record.Name = item.Get("name").ToString();
  record.Display = item.Get("nameW").ToString();
  record.TypeId = item.Get("ty").ToInt();
  record.IsCommon = item.Get("IsCommon").ToBool();
  return record;
}

// Words a user types, letter by letter: some in the list, some not.
std::vector<std::string> TypedWords() {
  std::vector<std::string> typed;
  for (int i = 0; i < 200; ++i) {
    std::string word = flexel::bench::BenchWord(i * 499 % kWords);
    if (i % 4 == 3) word += "x";
    typed.push_back(word);
  }
  return typed;
}

void BM_SearchWhileTyping(benchmark::State& state) {
  const int count = Engine().count;
  if (count != kWords) {
    state.SkipWithError("the engine did not list the 100,000 words");
    return;
  }
  const std::vector<std::string> typed = TypedWords();
  std::size_t next = 0;
  std::int64_t keystrokes = 0;
  std::int64_t rowsRead = 0;
  for (auto _ : state) {
    const std::string& word = typed[next++ % typed.size()];
    flexel::desktop::TWordIndex index;
    index.Reset(count, ReadRow, 0, true);
    for (std::size_t n = 1; n <= word.size(); ++n) {
      benchmark::DoNotOptimize(index.Search(word.substr(0, n)));
      ++keystrokes;
    }
    rowsRead += index.RowsRead();
  }
  state.counters["per_keystroke"] = benchmark::Counter(
      static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rows_read_per_keystroke"] =
      static_cast<double>(rowsRead) / static_cast<double>(std::max<std::int64_t>(keystrokes, 1));
}
BENCHMARK(BM_SearchWhileTyping)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
