/*
 * Shows numbered help pages from the program data in one reusable, non-modal window. ShowHelpTopic
 * builds the window once and reuses it, ShowTopic loads a topic file into a QTextBrowser, and
 * LinkClicked routes each clicked link. A link goes to the system browser, to a "help:N" topic, or
 * to a sibling page whose file name is its topic number.
 */
#include "desktop/ui/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "desktop/app_folders.h"
#include "desktop/link_routing.h"
#include "desktop/ui/internet.h"

namespace flexel::desktop {

QString HelpTopicFile(int topic) {
  // Topic 2002 gives ProgramDataDir() followed directly by "help/2002.html"; no separator is
  // inserted between the two.
  return QString::fromStdString(ProgramDataDir()) + QStringLiteral("help/%1.html").arg(topic);
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent), m_viewer(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("FreeFlexel Help"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_viewer->setObjectName(QStringLiteral("HelpViewer"));
  // The browser does not follow links itself; anchorClicked hands each one to LinkClicked.
  m_viewer->setOpenLinks(false);
  m_viewer->document()->setDocumentMargin(14);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_viewer);
  resize(640, 520);
  connect(m_viewer, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
}

bool THelpWindow::ShowTopic(int topic) {
  // The topic is stored even when its file is missing, because relative links are later resolved
  // against this topic's folder.
  m_topic = topic;
  const QString file = HelpTopicFile(topic);
  if (!QFileInfo::exists(file)) {
    m_viewer->setHtml(tr("<h1>Help</h1><p>Help topic %1 is not available.</p>").arg(topic));
    return false;
  }
  m_viewer->setSource(QUrl::fromLocalFile(file));
  setWindowTitle(tr("FreeFlexel Help - %1").arg(m_viewer->documentTitle()));
  return true;
}

void THelpWindow::LinkClicked(const QUrl& url) {
  const std::string link = url.toString().toStdString();
  if (IsExternalLink(link)) {
    OpenExternal(url.toString());
    return;
  }
  const LinkTarget target = ProcessLink(link);
  if (target.kind == LinkTarget::Kind::kHelp) {
    ShowTopic(target.helpTopic);
  } else if (url.isLocalFile() || url.isRelative()) {
    // Another topic page: "2002.html" beside this one.
    const QFileInfo file(QFileInfo(HelpTopicFile(m_topic)).dir(), url.path());
    bool ok = false;
    const int topic = file.completeBaseName().toInt(&ok);
    if (ok) ShowTopic(topic);
  }
}

THelpWindow* ShowHelpTopic(int topic) {
  // The QPointer turns null once the window deletes itself on close (WA_DeleteOnClose), so the
  // next call builds a fresh window.
  static QPointer<THelpWindow> window;
  if (window.isNull()) {
    // Owned by the main window, so it lives as long as the program and not as a dialog.
    QWidget* owner = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // If several main windows exist, the last one found becomes the owner; with none, the active
      // window is used.
      if (qobject_cast<QMainWindow*>(widget) != nullptr) owner = widget;
    }
    if (owner == nullptr) owner = QApplication::activeWindow();
    window = new THelpWindow(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->ShowTopic(topic);
  window->show();
  window->raise();
  return window;
}

}  // namespace flexel::desktop
