#pragma once
// Shared by the constructor's window tests: answering the modal boxes the windows open, and a
// temporary folder per test.

#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

namespace flexel::test {

// Presses button on the next modal message box with this objectName once it is open (the
// windows show them with exec(), so the answer is armed before the call that opens one).
// Returns at once; the answer happens from the event loop of the box.
void AnswerBox(const QString& objectName, QMessageBox::StandardButton button);
// Rejects the next modal dialog with this objectName (a file dialog, say) once it is open.
void RejectDialog(const QString& objectName);
// How many boxes AnswerBox has answered since the program started.
int AnsweredBoxes();

// Copies folder (and the files in it) into dir.
void CopyFolder(const QString& folder, const QString& dir);

}  // namespace flexel::test
