// Analysis of inflected forms on a generated 20-tense language of 20,000 listed words (the
// language of the conjugation benchmark, made larger, with endings of its own in each tense):
// building the index of every form, then 10,000 analyses of forms of listed words, then forms
// of unlisted words found through the rules.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/xml_bench_language.h"
#include "engine_xml/flexel_conjugator.h"

namespace {

using flexel::bench::kForms;
using flexel::bench::kTenses;
using flexel::bench::WordStem;
constexpr int kWords = 20000;

std::unique_ptr<flexel::xml::TConjugator> OpenLanguage(const flexel::bench::LanguageFile& file) {
  auto conjugator = std::make_unique<flexel::xml::TConjugator>("/nonexistent/Lexoro5xml/");
  conjugator->OpenLanguageFile(file.path());
  conjugator->SelectLanguage(0);
  (void)conjugator->WordCount(0);
  return conjugator;
}

// One form of each of `count` words: word i gives tense i % 20 + 1, slot i % 6 + 1.
std::vector<std::string> SomeForms(flexel::xml::TConjugator& conjugator, int count, bool unlisted) {
  auto& verb = static_cast<flexel::xml::TMyVerb&>(conjugator.ActiveWord());
  std::vector<std::string> forms;
  for (int i = 0; i < count; ++i) {
    // An unlisted word: a stem no listed word has, with a listed word's ending.
    const std::string word = unlisted ? "zq" + WordStem(i) + (i % 2 == 0 ? "ar" : "er")
                                      : conjugator.WordText(0, (i * 7919) % kWords);
    verb.SetWord(0, 0, word);
    std::string cell = verb.TenseCell(i % kTenses + 1, i % kForms + 1, 1);
    cell = cell.substr(0, cell.find("; "));
    forms.push_back(cell);
  }
  return forms;
}

void BM_BuildIndex20000Words(benchmark::State& state) {
  const flexel::bench::LanguageFile file("flexel_morphology_bench", kWords, true);
  std::size_t forms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto conjugator = OpenLanguage(file);
    if (conjugator->WordCount(0) != kWords) {
      state.SkipWithError("the generated language did not load");
      return;
    }
    auto& morpho = static_cast<flexel::xml::TMorpho&>(conjugator->Morphology());
    state.ResumeTiming();
    forms = morpho.BuildIndex(0, 0);
    state.PauseTiming();
    conjugator.reset();
    state.ResumeTiming();
  }
  state.counters["forms"] = static_cast<double>(forms);
}

// What the index build cannot go below: every tense of every word conjugated by the reader.
void BM_ConjugateEveryTenseOf20000Words(benchmark::State& state) {
  const flexel::bench::LanguageFile file("flexel_morphology_bench", kWords, true);
  auto conjugator = OpenLanguage(file);
  flexel::xml::TXMLVerb& reader = conjugator->Reader();
  const std::vector<flexel::xml::TItem>& items = reader.Group().Items();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      bool found = false;
      (void)reader.SetVerb(items[i].text, static_cast<int>(i), found);
      for (int t = 1; t <= kTenses; ++t)
        bytes += reader.ConjugateTense(t, items[i].text, false).size();
    }
  }
  benchmark::DoNotOptimize(bytes);
}

void Analyze(benchmark::State& state, bool unlisted, int count) {
  const flexel::bench::LanguageFile file("flexel_morphology_bench", kWords, true);
  auto conjugator = OpenLanguage(file);
  auto& morpho = static_cast<flexel::xml::TMorpho&>(conjugator->Morphology());
  (void)morpho.BuildIndex(0, 0);
  const std::vector<std::string> forms = SomeForms(*conjugator, count, unlisted);
  std::size_t found = 0;
  std::size_t guesses = 0;
  std::size_t analyses = 0;
  for (auto _ : state) {
    found = 0;
    analyses += forms.size();
    for (const std::string& form : forms) {
      const auto result = morpho.Analyze(0, 0, form);
      found += result.empty() ? 0 : 1;
      guesses += result.size();
    }
  }
  benchmark::DoNotOptimize(guesses);
  if (found == 0) {
    state.SkipWithError("no form got a guess");
    return;
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(forms.size());
  state.counters["guesses"] = static_cast<double>(guesses) / static_cast<double>(analyses);
  state.counters["per_form"] = benchmark::Counter(
      static_cast<double>(forms.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Analyze10000FormsOfListedWords(benchmark::State& state) { Analyze(state, false, 10000); }
void BM_Analyze100FormsOfUnlistedWords(benchmark::State& state) { Analyze(state, true, 100); }

// The index is built on two threads: CPU is both threads' time, Time the time it takes.
BENCHMARK(BM_BuildIndex20000Words)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ConjugateEveryTenseOf20000Words)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Analyze10000FormsOfListedWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analyze100FormsOfUnlistedWords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
