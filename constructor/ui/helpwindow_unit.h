#pragma once
// The constructor's help: numbered topics, each an HTML page <number>.html of the help folder,
// shown in a window of their own.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace flexel::ui {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the main window.
  explicit THelpWindow(QWidget* parent);

  // Shows topic (e.g. 701); a missing topic says so in the window.
  void ShowTopic(int topic);
  // The first folder holding help pages: beside the program ("help", "../share/flexel/help"),
  // else the source tree's data/help.
  [[nodiscard]] static QString HelpFolder();
  [[nodiscard]] QTextBrowser* Browser() const noexcept { return m_browser; }

 private:
  QTextBrowser* m_browser;
};

}  // namespace flexel::ui
