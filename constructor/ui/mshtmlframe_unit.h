#pragma once
// Tmshtmledit: edits one HTML page in place, as readers will see it. The page lives in a
// QWebEngineView switched to design mode; the toolbar buttons forward to document.execCommand.
// The browser answers asynchronously, so SetContent, GetContent and ExecCommand wait for it in
// a local event loop that StopWaiting ends (other UI handlers can run inside that wait).

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QWebEngineView;
namespace Ui {
class Tmshtmledit;
}

namespace flexel::ui {

class Tmshtmledit : public QWidget {
  Q_OBJECT

 public:
  explicit Tmshtmledit(QWidget* parent);
  ~Tmshtmledit() override;

  // Shows html for editing; Loaded() tells whether it arrived. The first call brings the
  // browser to a blank document first.
  void SetContent(const QString& html);
  // The document as the browser serialises it, from the root element's start tag; empty when
  // there is no document.
  [[nodiscard]] QString GetContent();
  // Shows the empty page document.
  void Clear();
  // Ends the wait for the browser (the main window calls it when it closes).
  void StopWaiting();
  [[nodiscard]] bool Loaded() const noexcept { return m_loaded; }
  // document.execCommand(command, false, value); its result. Throws Error when the browser
  // gives no answer.
  bool ExecCommand(const QString& command, const QString& value = QString());
  [[nodiscard]] QWebEngineView* Browser() const;
  // Runs script in the page and waits for its result (an invalid QVariant when aborted or
  // without a page).
  QVariant RunScript(const QString& script, bool* answered = nullptr);
  // "#" and the colour as six upper-case hexadecimal digits, red, green, blue.
  [[nodiscard]] static QString ColorValue(int red, int green, int blue);

 signals:
  // The focus left the browser for another control of the window.
  void Exit();
  // StopWaiting was called: every wait running ends.
  void waitAborted();

 private:
  // Starts a load and waits for its end; false when it failed or the wait was aborted.
  bool loadAndWait(const std::function<void()>& start);
  void command(const QString& name, const QString& value = QString());
  void connectToolbar();
  void loadFromFile();
  void saveToFile();
  void setColor();
  void insertLink();
  void insertImage();
  void showSource();

  std::unique_ptr<::Ui::Tmshtmledit> m_ui;
  QMetaObject::Connection m_focusWatch;
  bool m_initialized = false;
  bool m_abortWait = false;
  bool m_loaded = false;
};

}  // namespace flexel::ui
