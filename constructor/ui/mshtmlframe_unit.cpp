/*
 * Wraps a browser view in design mode as an in-place HTML page editor. Every exchange with the
 * browser is asynchronous, so loadAndWait and RunScript each spin a local QEventLoop until the
 * page answers, the renderer dies or StopWaiting fires waitAborted. SetContent, GetContent and
 * ExecCommand build on these two waits, and the toolbar handlers build on ExecCommand or on the
 * page's own web actions. Failures from the toolbar and from file loading or saving end in a
 * message box. Once StopWaiting has run, m_abortWait stays set, so every later load and script
 * returns at once without an answer.
 */
#include "constructor/ui/mshtmlframe_unit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "common/vlx_reader.h"
#include "constructor/project_source.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "ui_mshtmlframe_unit.h"

namespace flexel::ui {
namespace {

// A text as a JavaScript string literal.
QString ScriptString(const QString& text) {
  // Serialising a one-element JSON array quotes and escapes the text; for example, a"b becomes
  // ["a\"b"], and the inner part is a valid JavaScript string literal.
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  // "[\"…\"]" without its brackets.
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// QWebEngineView::setHtml refuses larger documents.
constexpr qsizetype kMaxPageBytes = 2 * 1024 * 1024 - 1024;

}  // namespace

Tmshtmledit::Tmshtmledit(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<::Ui::Tmshtmledit>()) {
  // The toolbar and the table band start hidden; the CheckToolbars box shows or hides the toolbar.
  m_ui->setupUi(this);
  m_ui->ToolArea->setVisible(false);
  m_ui->BandTable->setVisible(false);
  connect(m_ui->CheckToolbars, &QCheckBox::toggled, m_ui->ToolArea, &QWidget::setVisible);
  m_ui->ComboFontName->addItems(QFontDatabase::families());
  // No font name or size is preselected, so activating an entry is always the author's own choice.
  m_ui->ComboFontName->setCurrentIndex(-1);
  m_ui->ComboFontSize->setCurrentIndex(-1);
  m_ui->Browser->setContextMenuPolicy(Qt::DefaultContextMenu);
  connectToolbar();
  // The connection is kept so that the destructor can drop it before m_ui, which the lambda reads,
  // is destroyed.
  m_focusWatch =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
          return w && (w == m_ui->Browser || m_ui->Browser->isAncestorOf(w));
        };
        // Another control of the same window took the focus (not another window, nor none).
        if (inside(old) && now && !inside(now) && now->window() == window()) emit Exit();
      });
}

Tmshtmledit::~Tmshtmledit() {
  // Children lose the focus while the base class destroys them, after m_ui is gone.
  disconnect(m_focusWatch);
  // Quits any local loop still waiting in this object and makes any later wait return at once.
  StopWaiting();
}

QWebEngineView* Tmshtmledit::Browser() const { return m_ui->Browser; }

void Tmshtmledit::StopWaiting() {
  m_abortWait = true;
  emit waitAborted();
}

// Shared by the first blank load and by every SetContent.
bool Tmshtmledit::loadAndWait(const std::function<void()>& start) {
  // After StopWaiting, no load is started at all.
  if (m_abortWait) return false;
  QEventLoop loop;
  bool finished = false;
  bool ok = false;
  // Only this connection needs an explicit disconnect, because it outlives the call otherwise; the
  // others have the local loop as receiver and go with it.
  const auto done = connect(m_ui->Browser, &QWebEngineView::loadFinished, &loop, [&](bool success) {
    finished = true;
    ok = success;
    loop.quit();
  });
  connect(this, &Tmshtmledit::waitAborted, &loop, &QEventLoop::quit);
  // A renderer that dies answers nothing more.
  connect(m_ui->Browser->page(), &QWebEnginePage::renderProcessTerminated, &loop,
          &QEventLoop::quit);
  start();
  // A load that finished inside start() has already quit a loop that was not yet running, so exec
  // is skipped.
  if (!finished) loop.exec();
  disconnect(done);
  return ok;
}

void Tmshtmledit::SetContent(const QString& html) {
  // Cleared first, so a load that fails, is aborted or throws leaves Loaded() false.
  m_loaded = false;
  if (!m_initialized) {
    // A nested SetContent waits as well: the flag is set only after the wait.
    loadAndWait([this] { m_ui->Browser->setUrl(QUrl(QStringLiteral("about:blank"))); });
    // Set only after the blank page, so a RunScript inside that wait still finds no document and
    // returns empty.
    m_initialized = true;
  }
  // The limit is measured in UTF-8 bytes rather than in characters.
  const qsizetype bytes = html.toUtf8().size();
  if (bytes > kMaxPageBytes) {
    throw Error("The page is too large for the page editor (" + std::to_string(bytes) + " bytes)");
  }
  // A file base lets pictures referenced by full path show.
  if (!loadAndWait([&] { m_ui->Browser->setHtml(html, QUrl(QStringLiteral("file:///"))); })) {
    return;
  }
  bool answered = false;
  // Only whether the script answered is used; the reply's value is not checked.
  RunScript(QStringLiteral("document.designMode = 'on'; document.designMode"), &answered);
  m_loaded = answered;
}

QVariant Tmshtmledit::RunScript(const QString& script, bool* answered) {
  if (answered) *answered = false;
  // Before the first page there is no document to ask.
  if (m_abortWait || !m_initialized) return {};
  // The answer may come after an aborted wait has returned: it goes into shared state.
  struct Answer {
    bool done = false;
    QVariant value;
  };
  // The answer lives in shared state, so a reply that arrives after the loop has ended writes into
  // memory that still exists; the QPointer is null by then, so quit is skipped.
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> guard(&loop);
  m_ui->Browser->page()->runJavaScript(script, [answer, guard](const QVariant& value) {
    answer->done = true;
    answer->value = value;
    if (guard) guard->quit();
  });
  connect(this, &Tmshtmledit::waitAborted, &loop, &QEventLoop::quit);
  connect(m_ui->Browser->page(), &QWebEnginePage::renderProcessTerminated, &loop,
          &QEventLoop::quit);
  // If the callback already ran, the loop is not entered.
  if (!answer->done) loop.exec();
  // Stays false when the wait ended through an abort or a dead renderer rather than through the
  // reply.
  if (answered) *answered = answer->done;
  return answer->value;
}

QString Tmshtmledit::GetContent() {
  return RunScript(
             QStringLiteral("document.documentElement ? document.documentElement.outerHTML : ''"))
      .toString();
}

// Goes through SetContent, so the empty page also pays the first blank load and the size check.
void Tmshtmledit::Clear() { SetContent(QString::fromUtf8(kEmptyPage.data(), kEmptyPage.size())); }

bool Tmshtmledit::ExecCommand(const QString& command, const QString& value) {
  bool answered = false;
  const QVariant result = RunScript(QStringLiteral("document.execCommand(%1, false, %2)")
                                        .arg(ScriptString(command), ScriptString(value)),
                                    &answered);
  // An aborted or unanswered command is an error here, unlike RunScript, which returns an empty
  // value.
  if (!answered) throw Error("The page editor gave no answer to \"" + command.toStdString() + "\"");
  return result.toBool();
}

// Each channel is written as two hexadecimal digits padded with zeros, then upper-cased: (255, 0,
// 128) gives "#FF0080".
QString Tmshtmledit::ColorValue(int red, int green, int blue) {
  return QStringLiteral("#%1%2%3")
      .arg(red, 2, 16, QLatin1Char('0'))
      .arg(green, 2, 16, QLatin1Char('0'))
      .arg(blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Toolbar commands fail into a message box; the document keeps its state.
void Tmshtmledit::command(const QString& name, const QString& value) {
  try {
    ExecCommand(name, value);
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
  }
}

void Tmshtmledit::connectToolbar() {
  auto bind = [this](QAbstractButton* button, const char* name) {
    // The names are string literals, so capturing the pointer is enough; command turns each into a
    // QString.
    connect(button, &QAbstractButton::clicked, this, [this, name] { command(name); });
  };
  auto action = [this](QAbstractButton* button, QWebEnginePage::WebAction webAction) {
    // Clipboard and undo operations use the page's own actions instead of execCommand, so they
    // never reach the error box.
    connect(button, &QAbstractButton::clicked, this,
            [this, webAction] { m_ui->Browser->page()->triggerAction(webAction); });
  };
  connect(m_ui->ButtonClear, &QAbstractButton::clicked, this, [this] { Clear(); });
  connect(m_ui->ButtonLoad, &QAbstractButton::clicked, this, [this] { loadFromFile(); });
  connect(m_ui->ButtonSave, &QAbstractButton::clicked, this, [this] { saveToFile(); });
  action(m_ui->ButtonCut, QWebEnginePage::Cut);
  action(m_ui->ButtonCopy, QWebEnginePage::Copy);
  action(m_ui->ButtonPaste, QWebEnginePage::Paste);
  action(m_ui->ButtonUndo, QWebEnginePage::Undo);
  action(m_ui->ButtonRedo, QWebEnginePage::Redo);
  bind(m_ui->ButtonBold, "Bold");
  bind(m_ui->ButtonItalic, "Italic");
  bind(m_ui->ButtonUnderline, "Underline");
  bind(m_ui->ButtonLeft, "JustifyLeft");
  bind(m_ui->ButtonCenter, "JustifyCenter");
  bind(m_ui->ButtonRight, "JustifyRight");
  bind(m_ui->ButtonNumbers, "InsertOrderedList");
  bind(m_ui->ButtonBullets, "InsertUnorderedList");
  bind(m_ui->ButtonIndent, "Indent");
  bind(m_ui->ButtonOutdent, "Outdent");
  bind(m_ui->ButtonP, "InsertParagraph");
  bind(m_ui->ButtonHR, "InsertHorizontalRule");
  connect(m_ui->ComboFontSize, &QComboBox::activated, this, [this](int index) {
    // An index of -1 means no entry, and no command is sent for it.
    if (index >= 0) command("FontSize", m_ui->ComboFontSize->itemText(index));
  });
  connect(m_ui->ComboFontName, &QComboBox::activated, this,
          [this](int) { command("FontName", m_ui->ComboFontName->currentText()); });
  connect(m_ui->ButtonColor, &QAbstractButton::clicked, this, [this] { setColor(); });
  connect(m_ui->ButtonLink, &QAbstractButton::clicked, this, [this] { insertLink(); });
  connect(m_ui->ButtonImage, &QAbstractButton::clicked, this, [this] { insertImage(); });
  connect(m_ui->ButtonSource, &QAbstractButton::clicked, this, [this] { showSource(); });
  // Print, Find and the table buttons have no command of the page editor.
  for (QWidget* idle :
       {static_cast<QWidget*>(m_ui->ButtonPrint), static_cast<QWidget*>(m_ui->ButtonFind),
        static_cast<QWidget*>(m_ui->ButtonTable), static_cast<QWidget*>(m_ui->ComboStyle)}) {
    // These controls stay disabled for the whole life of the widget.
    idle->setEnabled(false);
  }
}

void Tmshtmledit::loadFromFile() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Load from file..."), QString(),
                                                    tr("Web pages (*.htm *.html)"));
  if (path.isEmpty()) return;
  try {
    // The file is read whole, up to kMaxProjectBytes, split into lines by LoadTextLines and joined
    // again with CR LF; a file above the limit, or a page that SetContent refuses, ends in the
    // message box.
    const auto lines = LoadTextLines(file::ReadFileWhole(path.toStdString(), kMaxProjectBytes));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i) text += "\r\n";
      text += lines[i];
    }
    SetContent(QString::fromStdString(text));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, tr("Load from file..."), QString::fromStdString(e.what()));
  }
}

void Tmshtmledit::saveToFile() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save to file..."), QString(),
                                                    tr("Web pages (*.htm *.html)"));
  if (path.isEmpty()) return;
  try {
    std::vector<std::string> lines;
    // Any of CR LF, CR or LF counts as a line end, so SaveTextLines chooses the line endings
    // written to the file.
    for (const QString& line : GetContent().split(QRegularExpression("\r\n|\r|\n"))) {
      lines.push_back(line.toStdString());
    }
    file::WriteFileWhole(path.toStdString(), SaveTextLines(lines));
  } catch (const std::exception& e) {
    QMessageBox::critical(this, tr("Save to file..."), QString::fromStdString(e.what()));
  }
}

void Tmshtmledit::setColor() {
  const QColor color = QColorDialog::getColor(Qt::black, this, tr("Set color..."));
  if (!color.isValid()) return;
  command("ForeColor", ColorValue(color.red(), color.green(), color.blue()));
}

void Tmshtmledit::insertLink() {
  bool ok = false;
  const QString url = QInputDialog::getText(this, tr("Insert hyperlink..."), tr("Address:"),
                                            QLineEdit::Normal, QStringLiteral("https://"), &ok);
  if (ok && !url.isEmpty()) command("CreateLink", url);
}

void Tmshtmledit::insertImage() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Insert image..."), QString(), tr("Pictures (*.png *.gif *.jpg *.jpeg *.bmp)"));
  // The main window makes the reference a full path when it saves the page.
  if (!path.isEmpty()) command("InsertImage", QUrl::fromLocalFile(path).toString());
}

void Tmshtmledit::showSource() {
  auto* dialog = new QDialog(this);
  dialog->setObjectName("SourceDialog");
  // The dialog is modeless and deletes itself when closed; the text is a copy taken when it opens
  // and does not follow later edits.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("HTML source"));
  auto* layout = new QVBoxLayout(dialog);
  auto* text = new QPlainTextEdit(dialog);
  text->setObjectName("SourceText");
  text->setReadOnly(true);
  text->setPlainText(GetContent());
  layout->addWidget(text);
  dialog->resize(700, 500);
  dialog->show();
}

}  // namespace flexel::ui
