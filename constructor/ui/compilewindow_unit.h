#pragma once
// The compile window: a log of the compiler's lines as they come. The compile itself (the
// Qt-free flexel::TCompileForm) runs on a worker thread, so the window stays responsive during
// a long compile; the lines are handed over under a lock and shown in
// batches, as often as the UI thread gets to them.

#include <QStringList>
#include <QWidget>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "constructor/compileform_unit.h"

class QThread;
namespace Ui {
class TCompileForm;
}

namespace flexel::ui {

class TCompileForm : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the main window.
  explicit TCompileForm(QWidget* parent);
  ~TCompileForm() override;

  // Clears the log and compiles the files one after the other; false (nothing started) while a
  // compile runs.
  bool CompileFiles(const QStringList& files, bool autoCorrect);
  [[nodiscard]] bool Running() const noexcept { return m_thread != nullptr; }
  [[nodiscard]] QString LogText() const;
  [[nodiscard]] QString StatusText() const;
  // The verdicts of the last compile that ended, one per file compiled.
  [[nodiscard]] const std::vector<CompileVerdict>& Verdicts() const noexcept { return m_verdicts; }

 signals:
  // The batch ended: ok when every file compiled and verified.
  void compileFinished(bool ok);

 private:
  void flushLog();
  void finish();

  std::unique_ptr<::Ui::TCompileForm> m_ui;
  QThread* m_thread = nullptr;
  std::mutex m_mutex;  // guards what the worker hands over
  std::vector<std::string> m_pending;
  std::vector<CompileVerdict> m_verdicts;
  std::string m_error;
};

}  // namespace flexel::ui
