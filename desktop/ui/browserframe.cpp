/*
 * Shows a local HTML page file in one of two viewers and routes its links. Kind 1 is a
 * QWebEngineView whose TFlexelWebPage passes user navigations to BeforeNavigate. Kind 2 is
 * TInternalViewer, a QTextBrowser that reads the page, its style sheets and pictures only from
 * local files. The frame remembers the page file and its folder, so Refresh, printing and a switch
 * to the internal viewer can show the same page again. A failed load of that file, or an abnormal
 * end of the render process, replaces kind 1 with kind 2, and nothing here switches back. Routing
 * decides whether to navigate, open externally or handle the link, and signals tell the owner.
 */
#include "desktop/ui/browserframe.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "desktop/link_routing.h"
#include "desktop/ui/helpwindow.h"
#include "desktop/ui/internet.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

// The page of kind 1: every navigation the user starts is put to the frame first.
class TFlexelWebPage : public QWebEnginePage {
 public:
  TFlexelWebPage(Tbrowserframe* frame, QObject* parent) : QWebEnginePage(parent), m_frame(frame) {
    // Scripts, remote addresses from local pages and plug-ins are all turned off.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // The frame's own loads and reloads are the page itself.
    if (type == NavigationTypeTyped || type == NavigationTypeReload) return true;
    // Sub-frame navigations other than link clicks pass through unasked. Link clicks, and
    // main-frame navigations other than typed loads and reloads, go to the frame.
    if (!isMainFrame && type != NavigationTypeLinkClicked) return true;
    return m_frame->BeforeNavigate(url);
  }

 private:
  Tbrowserframe* m_frame;
};

namespace {

// Size bounds: 64 MiB for a page and 16 MiB for each style sheet or picture.
constexpr qint64 kPageSizeLimit = 64 * 1024 * 1024;
constexpr qint64 kResourceSizeLimit = 16 * 1024 * 1024;

// The internal viewer: style sheets and pictures of a page come from the page's folder (or an
// absolute local path), read with a size bound; nothing is fetched from the network.
class TInternalViewer : public QTextBrowser {
 public:
  TInternalViewer(QWidget* parent) : QTextBrowser(parent) {}
  void SetFolder(const QString& folder) { m_folder = folder; }

  QVariant loadResource(int type, const QUrl& name) override {
    const QByteArray bytes = ReadLocal(name);
    // A null result means the resource could not be read. An empty QVariant makes the viewer treat
    // it as missing.
    if (bytes.isNull()) return {};
    // Text resources are decoded as UTF-8, while pictures and other resources are returned as raw
    // bytes.
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) {
      return QString::fromUtf8(bytes);
    }
    return bytes;
  }

  // The page's own style sheets (<link rel="stylesheet" href="...">), which the viewer does not
  // load by itself, become the document's default style.
  void SetHtmlWithStyleSheets(const QString& html) {
    // The patterns are static, so they are compiled only once.
    static const QRegularExpression link(
        QStringLiteral("<link\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stylesheet(
        QStringLiteral("\\brel\\s*=\\s*[\"']?stylesheet"), QRegularExpression::CaseInsensitiveOption);
    // The captured value runs up to a quote, whitespace or '>', so href="style.css" gives
    // style.css.
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*[\"']?([^\"'\\s>]+)"), QRegularExpression::CaseInsensitiveOption);
    QString css;
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const QString tag = it.next().captured(0);
      if (!stylesheet.match(tag).hasMatch()) continue;
      const QRegularExpressionMatch target = href.match(tag);
      // Sheets are joined in page order. An unreadable sheet adds only an empty line.
      if (target.hasMatch()) css += QString::fromUtf8(ReadLocal(QUrl(target.captured(1)))) + u'\n';
    }
    // The default sheet is set before setHtml because it applies only to content set after it.
    document()->setDefaultStyleSheet(css);
    setHtml(html);
  }

 private:
  // A file named by a local or relative address, bounded; null for anything else.
  [[nodiscard]] QByteArray ReadLocal(const QUrl& name) const {
    QString path;
    if (name.isLocalFile()) {
      path = name.toLocalFile();
    } else if (name.scheme().isEmpty()) {
      // A path starting with '/' is used as it is. A relative path is joined to the page folder,
      // which ends in '/', so "style.css" becomes "<folder>/style.css".
      path = name.path().startsWith(QLatin1Char('/')) ? name.path() : m_folder + name.path();
    } else {
      // Any other scheme, such as http, gives null, so the viewer fetches nothing from the
      // network.
      return {};
    }
    // What cannot be read (missing, too large) is shown as missing, as a browser does.
    try {
      const std::string bytes = file::ReadFileWhole(path.toStdString(), kResourceSizeLimit);
      return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const FileError&) {
      return {};
    }
  }

  QString m_folder;
};

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        QStyle::StandardPixmap icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(text);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

bool WebEngineUsable() {
  // Both conditions must hold: the shared-OpenGL-contexts attribute must be set on the
  // application, and FLEXEL_NO_WEBENGINE must be unset or empty.
  return QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) &&
         qEnvironmentVariableIsEmpty("FLEXEL_NO_WEBENGINE");
}

// A browser type of 1 gives 1 and 2 gives 2. Any other value, such as 0, gives 1 when the web
// engine is usable and 2 otherwise.
int ViewerKindFor(int browserType) {
  if (browserType == 1) return 1;
  if (browserType == 2) return 2;
  return WebEngineUsable() ? 1 : 2;
}

Tbrowserframe::Tbrowserframe(int browserType, QWidget* parent)
    : QWidget(parent), m_browserPanel(new QWidget(this)) {
  setObjectName(QStringLiteral("browserframe"));
  m_browserPanel->setObjectName(QStringLiteral("Browser"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_browserPanel);
  auto* panelLayout = new QVBoxLayout(m_browserPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  auto* strip = new QWidget(m_browserPanel);
  strip->setObjectName(QStringLiteral("ToolStrip"));
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(12, 2, 2, 2);
  m_refreshButton = MakeButton(strip, "RefreshButton", tr("Refresh"), QStyle::SP_BrowserReload);
  m_previewButton =
      MakeButton(strip, "PrintPreviewButton", tr("Print preview..."), QStyle::SP_FileDialogContentsView);
  m_printButton = MakeButton(strip, "PrintButton", tr("Print"), QStyle::SP_DialogSaveButton);
  stripLayout->addWidget(m_refreshButton);
  stripLayout->addWidget(m_previewButton);
  stripLayout->addWidget(m_printButton);
  stripLayout->addStretch(1);
  panelLayout->addWidget(strip);
  connect(m_refreshButton, &QToolButton::clicked, this, &Tbrowserframe::Refresh);
  connect(m_previewButton, &QToolButton::clicked, this, &Tbrowserframe::PrintPreview);
  connect(m_printButton, &QToolButton::clicked, this, &Tbrowserframe::Print);
  // The view is built last, so the panel layout puts it below the tool strip.
  BuildView(ViewerKindFor(browserType));
}

Tbrowserframe::~Tbrowserframe() = default;

void Tbrowserframe::BuildView(int kind) {
  // Any previous view is deleted and its pointer set to null, so the checks elsewhere can see
  // which view exists.
  delete m_webView;
  m_webView = nullptr;
  delete m_textView;
  m_textView = nullptr;
  m_viewerKind = kind;
  // The constructor gave the panel a QVBoxLayout, so this cast holds.
  auto* layout = static_cast<QVBoxLayout*>(m_browserPanel->layout());
  if (kind == 1) {
    m_webView = new QWebEngineView(m_browserPanel);
    m_webView->setObjectName(QStringLiteral("iebrowser"));
    m_webView->setPage(new TFlexelWebPage(this, m_webView));
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_webView, 1);
    connect(m_webView->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
              // A successful load reports the page as shown. A failed load switches viewers only
              // when it was the frame's own page file, so failed loads of other addresses are
              // ignored.
              if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
                emit PageShown(true);
              } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                         info.url().isLocalFile() && info.url().toLocalFile() == m_pageFile) {
                SwitchToInternal();
              }
            });
    connect(m_webView->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
              if (status != QWebEnginePage::NormalTerminationStatus) {
                // The switch is queued because BuildView deletes the view and its page, which are
                // still emitting this signal.
                QMetaObject::invokeMethod(this, &Tbrowserframe::SwitchToInternal,
                                          Qt::QueuedConnection);
              }
            });
  } else {
    m_textView = new TInternalViewer(m_browserPanel);
    m_textView->setObjectName(QStringLiteral("htmlviewer"));
    // The text browser follows no links itself. Every click arrives through anchorClicked at
    // HotSpotClick.
    m_textView->setOpenLinks(false);
    m_textView->setOpenExternalLinks(false);
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::Base, Qt::white);
    m_textView->setPalette(palette);
    layout->addWidget(m_textView, 1);
    connect(m_textView, &QTextBrowser::anchorClicked, this, &Tbrowserframe::HotSpotClick);
  }
}

void Tbrowserframe::SwitchToInternal() {
  if (m_viewerKind == 2) return;
  BuildView(2);
  // After the switch, the remembered page is read again into the new viewer.
  if (!m_pageFile.isEmpty()) ShowInternal();
}

void Tbrowserframe::ShowFile(const QString& path) {
  m_pageFile = path;
  // The folder is stored with a trailing '/'. It resolves relative resources and is passed to the
  // navigation routing.
  m_pageFolder = QFileInfo(path).absolutePath();
  if (!m_pageFolder.endsWith(QLatin1Char('/'))) m_pageFolder += QLatin1Char('/');
  if (m_viewerKind == 1 && m_webView != nullptr) {
    m_webView->load(QUrl::fromLocalFile(path));
    return;
  }
  // If kind 1 has no web view, the internal viewer is built instead and shows the page.
  if (m_viewerKind == 1) BuildView(2);
  ShowInternal();
}

void Tbrowserframe::ShowInternal() {
  std::string page;
  try {
    page = file::ReadFileWhole(m_pageFile.toStdString(), kPageSizeLimit);
  } catch (const FileError&) {
    // The path is escaped before going into the error text, and the owner is told that the page
    // was not shown.
    m_textView->setHtml(tr("<p>The page %1 cannot be read.</p>").arg(m_pageFile.toHtmlEscaped()));
    emit PageShown(false);
    return;
  }
  std::vector<std::string> lines;
  // The loop runs while start <= size, so "a\nb" gives "a" and "b", "a\n" gives "a" and "", and an
  // empty file gives one empty line. CR stays at the line ends.
  for (std::size_t start = 0; start <= page.size();) {
    const std::size_t end = std::min(page.find('\n', start), page.size());
    lines.push_back(page.substr(start, end - start));
    start = end + 1;
  }
  std::string text;
  for (const std::string& line : LimitLinkLines(std::move(lines))) text += line + '\n';
  // ShowInternal runs only after the kind has become 2, and BuildView(2) created m_textView as a
  // TInternalViewer, so this cast holds.
  auto* viewer = static_cast<TInternalViewer*>(m_textView);
  viewer->SetFolder(m_pageFolder);
  viewer->SetHtmlWithStyleSheets(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  emit PageShown(true);
}

void Tbrowserframe::Refresh() {
  if (m_viewerKind == 1 && m_webView != nullptr) {
    // A reload happens only when some address has been loaded.
    if (!m_webView->url().isEmpty()) m_webView->reload();
    return;
  }
  if (m_viewerKind == 1) BuildView(2);
  if (!m_pageFile.isEmpty()) ShowInternal();
}

bool Tbrowserframe::HasPrinter() {
  // With no printers, the user gets a message and nothing is printed.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) return true;
  QMessageBox::information(this, tr("Print"), tr("No printer is set up on this computer."));
  return false;
}

void Tbrowserframe::PrintWith(QPrinter& printer) {
  if (m_viewerKind == 1 && m_webView != nullptr) {
    // The web view prints asynchronously. The local loop waits for printFinished so that the
    // printer, which is owned by the caller, outlives the print job.
    QEventLoop loop;
    connect(m_webView, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    m_webView->print(&printer);
    loop.exec();
  } else if (m_textView != nullptr) {
    m_textView->print(&printer);
  }
}

void Tbrowserframe::Print() {
  if (m_pageFile.isEmpty() || !HasPrinter()) return;
  // Print goes straight to the default printer without a print dialog.
  QPrinter printer(QPrinterInfo::defaultPrinter());
  PrintWith(printer);
}

void Tbrowserframe::PrintPreview() {
  if (m_pageFile.isEmpty()) return;
  QPrinter printer;
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
  dialog.resize(900, 700);
  // The preview asks PrintWith to render again on each paint request.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintWith(*target); });
  dialog.exec();
}

void Tbrowserframe::ProcessLink(const QString& link) {
  // The namespace-qualified free function classifies the link. Calling the member of the same name
  // here would recurse.
  const LinkTarget target = desktop::ProcessLink(link.toStdString());
  switch (target.kind) {
    case LinkTarget::Kind::kHelp:
      // The help topic is shown first, and then the owner is told which topic was opened.
      ShowHelpTopic(target.helpTopic);
      emit HelpTopicOpened(target.helpTopic);
      break;
    case LinkTarget::Kind::kWord:
      emit OnWordLink(this, QString::fromStdString(target.code),
                      QString::fromStdString(target.word));
      break;
    case LinkTarget::Kind::kOther:
      emit OnLink(this, link);
      break;
    case LinkTarget::Kind::kNone:
      break;
  }
}

bool Tbrowserframe::BeforeNavigate(const QUrl& url) {
  // The decision is made now; what follows from it runs after the view has its answer, so an
  // owner may show another page from its handler.
  try {
    const NavigationDecision decision =
        RouteNavigation(url.toString(QUrl::FullyEncoded).toStdString(), m_pageFile.toStdString(),
                        m_pageFolder.toStdString());
    const QString target = QString::fromStdString(decision.target);
    switch (decision.action) {
      case NavigationDecision::Action::kNavigate:
        // Only this case lets the view leave the current page.
        return true;
      case NavigationDecision::Action::kExternal:
        QMetaObject::invokeMethod(
            this, [target] { OpenExternal(target); }, Qt::QueuedConnection);
        // Returning false keeps the current page. The queued call runs after the view has its
        // answer.
        return false;
      case NavigationDecision::Action::kLink:
        QMetaObject::invokeMethod(
            this, [this, target] { ProcessLink(target); }, Qt::QueuedConnection);
        return false;
    }
  } catch (const std::exception& error) {
    // A routing error refuses the navigation and is shown later in a queued message box.
    const QString message = QString::fromUtf8(error.what());
    QMetaObject::invokeMethod(
        this,
        [this, message] {
          QMessageBox::critical(this, QApplication::applicationName(), message);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void Tbrowserframe::HotSpotClick(const QUrl& url) {
  const QString address = url.toString(QUrl::FullyEncoded);
  // In the internal viewer, external addresses are opened directly without going through the
  // routing.
  if (IsExternalLink(address.toStdString())) {
    OpenExternal(url.toString());
    return;
  }
  // A link that is only a fragment scrolls to the anchor within the page.
  if (address.startsWith(QLatin1Char('#'))) {
    m_textView->scrollToAnchor(url.fragment());
    return;
  }
  // Other links go through the same routing as the web view. The result is ignored because the
  // internal viewer never navigates by itself.
  BeforeNavigate(url);
}

}  // namespace flexel::desktop
