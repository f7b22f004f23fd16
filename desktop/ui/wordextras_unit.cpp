/*
 * Builds the Extra Info pane and its web-information strip. TWordExtras takes a word through
 * RequestExtras, waits for its 100 ms timer to fire, and asks its owner for the five tab texts
 * through OnNeedExtras. SetTexts stores the texts and enables the buttons EnabledTabs allows, and
 * ShowTab writes the chosen tab's HTML to m_pageFile and shows it in the browser frame.
 * TWordInfoFrame builds the link to the word's page. When online options are on, it checks on a
 * separate thread whether the service has that page, and a generation counter lets only the last
 * word asked set the caption.
 */
#include "desktop/ui/wordextras_unit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/ui/browserframe.h"
#include "desktop/ui/internet.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

TWordInfoFrame::TWordInfoFrame(QWidget* parent) : QWidget(parent), m_label(new QLabel(this)) {
  setObjectName(QStringLiteral("WordInfoFrame1"));
  m_label->setObjectName(QStringLiteral("OvcURL1"));
  m_label->setText(tr("Click for more information"));
  m_label->setTextFormat(Qt::RichText);
  m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  auto* divider = new QLabel(tr("Information in the web"), this);
  divider->setStyleSheet(QStringLiteral("font-weight: bold;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(divider);
  layout->addWidget(m_label);
  connect(m_label, &QLabel::linkActivated, this, [this] { OvcURL1LinkClick(); });
  hide();
}

void TWordInfoFrame::SetService(const std::string& webService, bool onlineOptions) {
  m_webService = webService;
  m_onlineOptions = onlineOptions;
  // SetWord still builds the link while online options are off, but it sends no query, so the link
  // stays disabled.
  setVisible(!webService.empty() && onlineOptions);
}

void TWordInfoFrame::SetWord(const std::string& code, const std::string& word) {
  if (m_webService.empty()) return;  // no service: nothing is sent
  m_infoUrl = QString::fromStdString(WordPageAddress(m_webService, code, word));
  m_infoWord = QString::fromStdString(word);
  // The link stays disabled until an answer says the page is available.
  m_label->setEnabled(false);
  if (!m_onlineOptions) return;
  const QString query = QString::fromStdString(WordQueryAddress(m_webService, code, word));
  // Each call raises the counter. An answer that carries an older generation is dropped: with
  // words asked as 1 and then 2, an answer for 1 that arrives after 2 was asked is ignored.
  const int generation = ++m_generation;
  // The QPointer is null once the frame is destroyed, and the check below then returns while the
  // request is still running.
  QPointer<TWordInfoFrame> self(this);
  QThread* thread = QThread::create([self, query, generation] {
    // This runs on the new thread; only the bool and the generation are passed back.
    const bool available = InformationAvailable(HttpGet(query).toStdString());
    // With the application object as context, the lambda is queued to the main thread, where the
    // label may be changed.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [self, available, generation] {
      // The last word asked sets the caption.
      if (!self || generation != self->m_generation) return;
      self->m_label->setText(QString::fromStdString(WordInfoCaption(
          available, self->m_infoUrl.toStdString(), self->m_infoWord.toStdString())));
      self->m_label->setEnabled(available);
      emit self->AnswerShown();
    });
  });
  // The thread object deletes itself after its function has returned.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

void TWordInfoFrame::OvcURL1LinkClick() {
  if (!m_infoUrl.isEmpty()) OpenExternal(m_infoUrl);
}

TWordExtras::TWordExtras(int browserType, const std::string& htmlDir, QWidget* parent)
    : QWidget(parent),
      m_pageFile(htmlDir + "verbextrainfo.html"),
      m_browser(new Tbrowserframe(browserType, this)),
      m_info(new TWordInfoFrame(this)),
      m_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("WordExtras1"));
  m_browser->setObjectName(QStringLiteral("ExtrasBrowser"));
  // The pane's page view goes without its own tool strip.
  if (auto* strip = m_browser->findChild<QWidget*>(QStringLiteral("ToolStrip"))) strip->hide();
  m_timer->setObjectName(QStringLiteral("ExtrasTimer"));
  // RequestExtras starts the timer only when m_request.Request returns true and the timer is idle.
  // A running timer is not restarted, so words given in quick succession do not keep pushing the
  // request back.
  m_timer->setInterval(100);
  auto* title = new QLabel(tr("Extra Info"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->addWidget(title, 1);
  const char* hints[kExtraTabs] = {"Show extra information", "Translations", "Synonyms", "Antonyms",
                                   "Information from glossaries"};
  const char* labels[kExtraTabs] = {"i", "T", "S", "A", "G"};
  for (int i = 0; i < kExtraTabs; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ExtrasButton%1").arg(i));
    button->setText(QString::fromLatin1(labels[i]));
    button->setToolTip(tr(hints[i]));
    button->setCheckable(true);
    // Checkable auto-exclusive sibling buttons act as radio buttons: checking one unchecks the
    // others.
    button->setAutoExclusive(true);
    button->setChecked(i == 0);
    connect(button, &QToolButton::clicked, this, [this, i] { JvNavPaneToolPanel1ButtonClick(i); });
    m_buttons[static_cast<std::size_t>(i)] = button;
    strip->addWidget(button);
  }
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("ExtrasClose"));
  close->setText(QStringLiteral("\u00d7"));
  close->setToolTip(tr("Close"));
  strip->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(strip);
  layout->addWidget(m_browser, 1);
  layout->addWidget(m_info);
  connect(close, &QToolButton::clicked, this, &TWordExtras::JvNavPaneToolPanel1Close);
  connect(m_timer, &QTimer::timeout, this, &TWordExtras::Timer1Timer);
}

void TWordExtras::RequestExtras(const std::string& code, const std::string& word) {
  if (m_request.Request(code, word) && !m_timer->isActive()) m_timer->start();
}

void TWordExtras::Timer1Timer() {
  // The timer is not stopped on this path, so it keeps ticking every 100 ms until a tick finds the
  // pane visible.
  if (!isVisible()) return;  // served as soon as the pane is shown
  m_timer->stop();
  emit OnNeedExtras(QString::fromStdString(m_request.Code()),
                    QString::fromStdString(m_request.Word()));
}

void TWordExtras::SetTexts(const std::array<std::string, kExtraTabs>& texts) {
  m_texts = texts;
  // ShowTab runs before the buttons change, so m_tab is shown even if its button ends up disabled.
  ShowTab();
  const auto enabled = EnabledTabs(texts);
  for (int i = 0; i < kExtraTabs; ++i) {
    m_buttons[static_cast<std::size_t>(i)]->setEnabled(enabled[static_cast<std::size_t>(i)]);
  }
}

void TWordExtras::JvNavPaneToolPanel1ButtonClick(int index) {
  // Out-of-range indexes are ignored, so m_tab stays within 0 to kExtraTabs-1, the range ShowTab
  // uses to index m_texts.
  if (index < 0 || index >= kExtraTabs) return;
  m_tab = index;
  // Needed when the call comes from code rather than from a click on the button.
  m_buttons[static_cast<std::size_t>(index)]->setChecked(true);
  ShowTab();
}

void TWordExtras::JvNavPaneToolPanel1Close() {
  hide();
  emit Closed();
}

void TWordExtras::ShowTab() {
  // The page file is rewritten whole on every tab change and on every new set of texts.
  file::WriteFileWhole(m_pageFile, ExtrasPageText(m_tab, m_texts[static_cast<std::size_t>(m_tab)]),
                       false);
  m_browser->ShowFile(QString::fromStdString(m_pageFile));
}

}  // namespace flexel::desktop
