// Every tense of 1,000 words of a generated 20-tense language, conjugated through TConjugator
// as the object model does it: set the word, then compute (and render) each tense.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/xml_bench_language.h"
#include "engine_xml/flexel_conjugator.h"

namespace {

using flexel::bench::kForms;
using flexel::bench::kTenses;
// The number of words the generated language file is built with; the loaded word list must come
// back with exactly this many before anything is timed.
constexpr int kWords = 1000;

void Conjugate(benchmark::State& state, bool render) {
  // All setup (writing the file, loading it, reading the word list, one trial conjugation) happens
  // before the timed loop, so only SetWord and the tense calls are measured.
  const flexel::bench::LanguageFile file("flexel_xml_bench", kWords, false);
  flexel::xml::TConjugator conjugator("/nonexistent/Lexoro5xml/");
  conjugator.OpenLanguageFile(file.path());
  conjugator.SelectLanguage(0);
  std::vector<std::string> words;
  for (int n = 0, count = conjugator.WordCount(0); n < count; ++n) {
    words.push_back(conjugator.WordText(0, n));
  }
  // A file that failed to load lists fewer words than kWords, so the run stops with an error
  // instead of timing a loop over nothing.
  if (words.size() != kWords) {
    state.SkipWithError("the generated language did not load");
    return;
  }
  auto& verb = static_cast<flexel::xml::TMyVerb&>(conjugator.ActiveWord());
  verb.SetWord(0, 0, words.front());
  // One trial word must give kForms rows in the last tense; otherwise the timings would measure
  // failed conjugations.
  if (flexel::xml::TenseRowCount(verb.TenseForms(kTenses)) != kForms) {
    state.SkipWithError("the generated language does not conjugate");
    return;
  }
  std::size_t conjugated = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& word : words) {
      verb.SetWord(0, 0, word);
      for (int t = 1; t <= kTenses; ++t) {
        // Tenses are numbered from 1 to kTenses; the summed sizes feed DoNotOptimize so the calls
        // cannot be dropped as unused.
        bytes += render ? verb.TenseTableHTML(t).size() : verb.TenseForms(t).size();
      }
      ++conjugated;
    }
  }
  benchmark::DoNotOptimize(bytes);
  // kIsRate divides the word count by the elapsed time and kInvert turns that around, so the
  // counter reads as time per word: 2,000 words in 1 s shows 0.5 ms.
  state.counters["per_word"] = benchmark::Counter(
      static_cast<double>(conjugated), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ConjugateEveryTense(benchmark::State& state) { Conjugate(state, false); }
void BM_ConjugateAndRenderEveryTense(benchmark::State& state) { Conjugate(state, true); }

BENCHMARK(BM_ConjugateEveryTense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConjugateAndRenderEveryTense)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
