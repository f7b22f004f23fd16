// Keystroke Enter to page shown in the conjugation view, for Spanish verbs, with each page
// view: Qt WebEngine (viewer 1) and the internal viewer (viewer 2). Wall time from the Enter key
// to the page view's report that the page is laid out. Run on a display (or offscreen) with
// FLEXEL_REGISTRY naming a registry where the engines are registered, e.g.
//   QT_QPA_PLATFORM=offscreen FLEXEL_REGISTRY=build/registry build/bin/bench_conjugation_view

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "desktop/ui/browserframe.h"
#include "desktop/ui/mainform.h"
#include "desktop/ui/wordframe_unit.h"

namespace {

void BM_EnterToPageShown(benchmark::State& state) {
  const int viewer = static_cast<int>(state.range(0));
  if (viewer == 2) {
    qputenv("FLEXEL_NO_WEBENGINE", "1");
  } else {
    qunsetenv("FLEXEL_NO_WEBENGINE");
  }
  auto window = std::make_unique<flexel::desktop::Tmainform>();
  window->show();
  if (!window->OpenFile(QStringLiteral(FLEXEL_SOURCE_DIR "/data/languages/spanish.xml"))) {
    state.SkipWithError("spanish.xml did not open");
    return;
  }
  auto* frame = window->findChild<flexel::desktop::TWordFrame*>(QStringLiteral("WordFrame"));
  if (frame->Browser()->ViewerKind() != viewer) {
    state.SkipWithError("this page view is not available here");
    return;
  }
  const QString words[] = {QStringLiteral("hablar"), QStringLiteral("comer"),
                           QStringLiteral("tener"), QStringLiteral("vivir")};
  int n = 0;
  for (auto _ : state) {
    frame->WordEdit()->setText(words[n++ % 4]);
    QSignalSpy shown(frame->Browser(), &flexel::desktop::Tbrowserframe::PageShown);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(frame->WordEdit(), Qt::Key_Return);
    if (shown.isEmpty() && !shown.wait(10000)) {
      state.SkipWithError("the page was not shown within 10 s");
      break;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_EnterToPageShown)
    ->ArgName("viewer")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
