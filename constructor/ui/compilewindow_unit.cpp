/*
 * Compiles a list of files on a worker QThread and shows the compiler's log in this window. The
 * worker's line callback appends to m_pending under m_mutex and queues flushLog only when the
 * batch was empty, and flushLog swaps the batch out and appends it to the memo. When the thread
 * finishes, finish shows the last lines, drops the thread and sets the status from the error or
 * the verdicts. It then emits compileFinished. A non-null m_thread marks a running compile.
 */
#include "constructor/ui/compilewindow_unit.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QThread>

#include "ui_compilewindow_unit.h"

namespace flexel::ui {

TCompileForm::TCompileForm(QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<::Ui::TCompileForm>()) {
  m_ui->setupUi(this);
  QFont fixed = m_ui->Memo1->font();
  fixed.setFamily(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  m_ui->Memo1->setFont(fixed);
}

TCompileForm::~TCompileForm() {
  // The compiler writes into this window's members: it must end first.
  if (m_thread) m_thread->wait();
}

bool TCompileForm::CompileFiles(const QStringList& files, bool autoCorrect) {
  if (m_thread) return false;
  m_ui->Memo1->clear();
  m_ui->Panel1->setText(tr("Compiling project..."));
  m_verdicts.clear();
  m_error.clear();
  std::vector<std::string> sources;
  for (const QString& file : files) sources.push_back(file.toStdString());
  // The sources are moved into the lambda, so the thread owns its copy of the file names.
  m_thread = QThread::create([this, sources = std::move(sources), autoCorrect] {
    flexel::TCompileForm compiler([this](const std::string& line) {
      const std::lock_guard lock(m_mutex);
      // One hand-over per batch: the UI thread takes every line waiting when it gets to it.
      if (m_pending.empty()) {
        // The queued call runs flushLog later on the UI thread. Because the empty check happens
        // under the lock, only one flush is queued per batch.
        QMetaObject::invokeMethod(this, &TCompileForm::flushLog, Qt::QueuedConnection);
      }
      m_pending.push_back(line);
    });
    compiler.SetAutoCorrect(autoCorrect);
    std::vector<CompileVerdict> verdicts;
    std::string error;
    try {
      verdicts = compiler.CompileFiles(sources);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Results are written under the lock; finish reads them only after the finished signal.
    const std::lock_guard lock(m_mutex);
    m_verdicts = std::move(verdicts);
    m_error = std::move(error);
  });
  // Parented to the window, so the thread is deleted with it if finish has not already released
  // it.
  m_thread->setParent(this);
  connect(m_thread, &QThread::finished, this, &TCompileForm::finish);
  m_thread->start();
  return true;
}

void TCompileForm::flushLog() {
  std::vector<std::string> lines;
  {
    const std::lock_guard lock(m_mutex);
    // Swapping under the lock lets the worker keep adding lines while the text is built here
    // without the lock.
    lines.swap(m_pending);
  }
  if (lines.empty()) return;
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += QString::fromStdString(lines[i]);
  }
  m_ui->Memo1->appendPlainText(text);
  m_ui->Memo1->verticalScrollBar()->setValue(m_ui->Memo1->verticalScrollBar()->maximum());
}

void TCompileForm::finish() {
  // Lines handed over just before the end are shown before the status. A flushLog still queued
  // afterwards finds m_pending empty and returns.
  flushLog();
  m_thread->deleteLater();
  // Clearing the pointer makes Running false and lets the next CompileFiles start.
  m_thread = nullptr;
  bool ok = m_error.empty();
  QStringList failed;
  for (const auto& verdict : m_verdicts) {
    if (!verdict.verified) {
      ok = false;
      failed << QString::fromStdString(verdict.vlxFileName + ": " + verdict.reason);
    }
  }
  if (!m_error.empty()) {
    m_ui->Panel1->setText(tr("Compile stopped: %1").arg(QString::fromStdString(m_error)));
    auto* box = new QMessageBox(QMessageBox::Critical, tr("Compile"),
                                QString::fromStdString(m_error), QMessageBox::Ok, this);
    box->setObjectName("CompileErrorBox");
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open rather than exec, so the box does not block. WA_DeleteOnClose frees it when it closes.
    box->open();
  } else if (!failed.isEmpty()) {
    m_ui->Panel1->setText(tr("Verification failed: %1").arg(failed.join(QStringLiteral("; "))));
  } else {
    // %n takes the plural form for the count, e.g. 3 gives "3 file(s)".
    m_ui->Panel1->setText(tr("Compiled and verified: %n file(s)", nullptr, int(m_verdicts.size())));
  }
  emit compileFinished(ok);
}

QString TCompileForm::LogText() const { return m_ui->Memo1->toPlainText(); }

QString TCompileForm::StatusText() const { return m_ui->Panel1->text(); }

}  // namespace flexel::ui
