#pragma once
// The program's help: topic N is the page data/help/N.html of the program data, shown in one
// help window that follows links between topics and sends web links to the system.

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace flexel::desktop {

// The file of help topic N in the program data ("<data>/help/N.html").
[[nodiscard]] QString HelpTopicFile(int topic);

class THelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent);
  // Shows topic N; false (and a message in the window) when the program has no such topic.
  bool ShowTopic(int topic);
  [[nodiscard]] int Topic() const noexcept { return m_topic; }
  [[nodiscard]] QTextBrowser* Viewer() const noexcept { return m_viewer; }

 private:
  void LinkClicked(const QUrl& url);

  QTextBrowser* m_viewer;
  int m_topic = 0;
};

// Opens help topic N in the help window of the application (made on first use, kept open
// beside the main window) and returns that window.
THelpWindow* ShowHelpTopic(int topic);

}  // namespace flexel::desktop
