#pragma once
// `Tbrowserframe`, the one page view of the desktop program: every page it shows is a file.
// Kind 1 renders with Qt WebEngine (JavaScript off), kind 2 with the internal QTextBrowser; a
// failure of kind 1 switches the frame to kind 2 for good. Every link the user follows is
// intercepted: web links open in the system's browser, "help:N" opens a help topic, word links
// and other links go to the owner through OnWordLink and OnLink. The page never navigates away.

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;
class QWebEngineView;
class QPrinter;

namespace flexel::desktop {

class TFlexelWebPage;

// Whether Qt WebEngine may be used in this process: the application was prepared for it
// (shared OpenGL contexts set before it was made) and FLEXEL_NO_WEBENGINE is not set.
[[nodiscard]] bool WebEngineUsable();
// The kind a "browsertype" setting gives: 1 or 2 as asked, 0 chooses 1 when WebEngineUsable().
[[nodiscard]] int ViewerKindFor(int browserType);

class Tbrowserframe : public QWidget {
  Q_OBJECT
 public:
  Tbrowserframe(int browserType, QWidget* parent);
  ~Tbrowserframe() override;

  [[nodiscard]] int ViewerKind() const noexcept { return m_viewerKind; }
  [[nodiscard]] const QString& PageFile() const noexcept { return m_pageFile; }
  [[nodiscard]] const QString& PageFolder() const noexcept { return m_pageFolder; }
  // The view of kind 1 or 2 (nullptr for the other kind).
  [[nodiscard]] QWebEngineView* WebView() const noexcept { return m_webView; }
  [[nodiscard]] QTextBrowser* TextView() const noexcept { return m_textView; }

  // Shows a page file (an absolute path).
  void ShowFile(const QString& path);
  void Refresh();
  // Prints the page on the default printer without asking; without a printer, says so.
  void Print();
  void PrintPreview();
  // Routes a link: help topic, word link (OnWordLink), or the owner's link (OnLink).
  void ProcessLink(const QString& link);
  // The web view's decision before it follows url; true lets it navigate.
  bool BeforeNavigate(const QUrl& url);

 signals:
  void OnLink(flexel::desktop::Tbrowserframe* frame, const QString& link);
  void OnWordLink(flexel::desktop::Tbrowserframe* frame, const QString& code,
                  const QString& word);
  // A "help:N" link was followed and topic N opened.
  void HelpTopicOpened(int topic);
  // The page has been laid out (kind 1: loaded; kind 2: set).
  void PageShown(bool ok);

 private:
  void BuildView(int kind);
  void SwitchToInternal();
  void ShowInternal();
  void HotSpotClick(const QUrl& url);
  void PrintWith(QPrinter& printer);
  [[nodiscard]] bool HasPrinter();

  int m_viewerKind = 2;
  QString m_pageFile;
  QString m_pageFolder;
  QWidget* m_browserPanel;
  QToolButton* m_refreshButton;
  QToolButton* m_previewButton;
  QToolButton* m_printButton;
  QWebEngineView* m_webView = nullptr;
  QTextBrowser* m_textView = nullptr;
};

}  // namespace flexel::desktop
