#include "desktop/ui/browserframe.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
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

namespace flexel::desktop {

// The page of kind 1: every navigation the user starts is put to the frame first.
class TFlexelWebPage : public QWebEnginePage {
 public:
  TFlexelWebPage(Tbrowserframe* frame, QObject* parent) : QWebEnginePage(parent), m_frame(frame) {
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // The frame's own loads and reloads are the page itself.
    if (type == NavigationTypeTyped || type == NavigationTypeReload) return true;
    if (!isMainFrame && type != NavigationTypeLinkClicked) return true;
    return m_frame->BeforeNavigate(url);
  }

 private:
  Tbrowserframe* m_frame;
};

namespace {

constexpr qint64 kPageSizeLimit = 64 * 1024 * 1024;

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
  return QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) &&
         qEnvironmentVariableIsEmpty("FLEXEL_NO_WEBENGINE");
}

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
  BuildView(ViewerKindFor(browserType));
}

Tbrowserframe::~Tbrowserframe() = default;

void Tbrowserframe::BuildView(int kind) {
  delete m_webView;
  m_webView = nullptr;
  delete m_textView;
  m_textView = nullptr;
  m_viewerKind = kind;
  auto* layout = static_cast<QVBoxLayout*>(m_browserPanel->layout());
  if (kind == 1) {
    m_webView = new QWebEngineView(m_browserPanel);
    m_webView->setObjectName(QStringLiteral("iebrowser"));
    m_webView->setPage(new TFlexelWebPage(this, m_webView));
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_webView, 1);
    connect(m_webView->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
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
                QMetaObject::invokeMethod(this, &Tbrowserframe::SwitchToInternal,
                                          Qt::QueuedConnection);
              }
            });
  } else {
    m_textView = new QTextBrowser(m_browserPanel);
    m_textView->setObjectName(QStringLiteral("htmlviewer"));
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
  if (!m_pageFile.isEmpty()) ShowInternal();
}

void Tbrowserframe::ShowFile(const QString& path) {
  m_pageFile = path;
  m_pageFolder = QFileInfo(path).absolutePath();
  if (!m_pageFolder.endsWith(QLatin1Char('/'))) m_pageFolder += QLatin1Char('/');
  if (m_viewerKind == 1 && m_webView != nullptr) {
    m_webView->load(QUrl::fromLocalFile(path));
    return;
  }
  if (m_viewerKind == 1) BuildView(2);
  ShowInternal();
}

void Tbrowserframe::ShowInternal() {
  QFile file(m_pageFile);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kPageSizeLimit) {
    m_textView->setHtml(tr("<p>The page %1 cannot be read.</p>").arg(m_pageFile.toHtmlEscaped()));
    emit PageShown(false);
    return;
  }
  std::vector<std::string> lines;
  for (const QByteArray& line : file.readAll().split('\n')) lines.push_back(line.toStdString());
  std::string text;
  for (const std::string& line : LimitLinkLines(std::move(lines))) text += line + '\n';
  m_textView->setSearchPaths({m_pageFolder});
  m_textView->document()->setBaseUrl(QUrl::fromLocalFile(m_pageFolder));
  m_textView->setHtml(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  emit PageShown(true);
}

void Tbrowserframe::Refresh() {
  if (m_viewerKind == 1 && m_webView != nullptr) {
    if (!m_webView->url().isEmpty()) m_webView->reload();
    return;
  }
  if (m_viewerKind == 1) BuildView(2);
  if (!m_pageFile.isEmpty()) ShowInternal();
}

bool Tbrowserframe::HasPrinter() {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) return true;
  QMessageBox::information(this, tr("Print"), tr("No printer is set up on this computer."));
  return false;
}

void Tbrowserframe::PrintWith(QPrinter& printer) {
  if (m_viewerKind == 1 && m_webView != nullptr) {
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
  QPrinter printer(QPrinterInfo::defaultPrinter());
  PrintWith(printer);
}

void Tbrowserframe::PrintPreview() {
  if (m_pageFile.isEmpty()) return;
  QPrinter printer;
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintWith(*target); });
  dialog.exec();
}

void Tbrowserframe::ProcessLink(const QString& link) {
  const LinkTarget target = desktop::ProcessLink(link.toStdString());
  switch (target.kind) {
    case LinkTarget::Kind::kHelp:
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
        return true;
      case NavigationDecision::Action::kExternal:
        QMetaObject::invokeMethod(
            this, [target] { OpenExternal(target); }, Qt::QueuedConnection);
        return false;
      case NavigationDecision::Action::kLink:
        QMetaObject::invokeMethod(
            this, [this, target] { ProcessLink(target); }, Qt::QueuedConnection);
        return false;
    }
  } catch (const std::exception& error) {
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
  if (IsExternalLink(address.toStdString())) {
    OpenExternal(url.toString());
    return;
  }
  if (address.startsWith(QLatin1Char('#'))) {
    m_textView->scrollToAnchor(url.fragment());
    return;
  }
  BeforeNavigate(url);
}

}  // namespace flexel::desktop
