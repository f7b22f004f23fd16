/*
 * Lets a test answer a modal box or dialog that blocks in exec() by polling
 * QApplication::activeModalWidget every 20 ms from a timer owned by qApp. Each armed answer has
 * its own timer and try counter, and both stop on a match or after 500 ticks. A match clicks the
 * button or rejects the dialog and bumps one shared count, which AnsweredBoxes reports.
 */
#include "tests/constructor_ui/ui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace flexel::test {
namespace {

// Counted by both AnswerBox and RejectDialog, so tests compare it before and after arming.
int s_answered = 0;

}  // namespace

void AnswerBox(const QString& objectName, QMessageBox::StandardButton button) {
  auto* timer = new QTimer(qApp);
  // The shared pointer lets each tick of the copied lambda see and raise the same counter.
  auto tries = std::make_shared<int>(0);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, tries, objectName, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->objectName() == objectName && box->button(button)) {
      // The timer stops before the click, so it cannot fire again while the box closes.
      timer->stop();
      timer->deleteLater();
      ++s_answered;
      box->button(button)->click();
      return;
    }
    // A box that never opens leaves the timer to give up after about ten seconds.
    if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

void RejectDialog(const QString& objectName) {
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, tries, objectName] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Gives up after 500 ticks of 20 ms, the same limit as AnswerBox.
    if ((dialog && dialog->objectName() == objectName) || ++*tries > 500) {
      timer->stop();
      timer->deleteLater();
      if (dialog && dialog->objectName() == objectName) {
        ++s_answered;
        dialog->reject();
      }
    }
  });
  timer->start();
}

int AnsweredBoxes() { return s_answered; }

void CopyFolder(const QString& folder, const QString& dir) {
  const QDir from(folder);
  // Only top-level files are copied; subfolders are skipped, and failed copies, such as onto an
  // existing file, are ignored.
  for (const QString& name : from.entryList(QDir::Files)) {
    QFile::copy(from.filePath(name), QDir(dir).filePath(name));
  }
}

}  // namespace flexel::test
