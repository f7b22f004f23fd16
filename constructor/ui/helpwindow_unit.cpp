/*
 * Shows numbered HTML help pages in a QTextBrowser window of its own. HelpFolder picks the folder
 * by probing candidates for 701.html, and ShowTopic builds the page path from it.
 */
#include "constructor/ui/helpwindow_unit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace flexel::ui {

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(tr("Flexel VLX Constructor Help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName("HelpBrowser");
  m_browser->setOpenExternalLinks(true);
  layout->addWidget(m_browser);
  resize(720, 600);
}

QString THelpWindow::HelpFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  for (const QString& folder :
       {program + "/help", program + "/../share/flexel/help", QStringLiteral(FLEXEL_HELP_DIR)}) {
    // A folder counts only if it holds 701.html, the topic Action1 opens. The first match wins, so
    // pages beside the program take precedence over FLEXEL_HELP_DIR.
    if (QFileInfo(folder + "/701.html").isFile()) return QDir::cleanPath(folder);
  }
  // This fallback is returned even when it holds no pages; ShowTopic then reports the missing
  // page.
  return QStringLiteral(FLEXEL_HELP_DIR);
}

void THelpWindow::ShowTopic(int topic) {
  // For topic 701 this is "<folder>/701.html".
  const QString page = HelpFolder() + QStringLiteral("/%1.html").arg(topic);
  if (QFileInfo(page).isFile()) {
    m_browser->setSource(QUrl::fromLocalFile(page));
  } else {
    m_browser->setPlainText(tr("The help topic %1 was not found: %2").arg(topic).arg(page));
  }
  show();
  // raise brings an already open window to the front.
  raise();
}

}  // namespace flexel::ui
