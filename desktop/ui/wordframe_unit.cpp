/*
 * Runs the conjugation page. Choosing a part of speech fills the word list from the language
 * engine. A word that is typed, picked, guessed or linked goes through Button1Click, where the
 * engine's active-word object checks and names it. The page writer m_writer then writes verb.html
 * for the entry chosen in the tense list, and the browser frame shows it. SetLanguage must come
 * first: until it sets m_language, m_hasLanguage and m_activeWord, the word and tense handlers
 * return early. Each word conjugated also goes to the Extra Info pane and the web strip.
 * ProvideWordExtras answers only for the current code and word.
 */
#include "desktop/ui/wordframe_unit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "desktop/app_folders.h"
#include "desktop/extra_data.h"
#include "desktop/flexel_language.h"
#include "desktop/flexel_settings.h"
#include "desktop/ui/addtemplate_unit.h"
#include "desktop/ui/browserframe.h"
#include "desktop/ui/error_report.h"
#include "desktop/ui/morphology_unit.h"
#include "desktop/ui/wordextras_unit.h"
#include "desktop/ui/wordlist_model.h"
#include "platform/core/error.h"
#include "ui_wordframe_unit.h"

namespace flexel::desktop {

namespace {

using automation::Dispatch;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Restores the cursor on every way out.
class HourGlass {
 public:
  HourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourGlass() { QGuiApplication::restoreOverrideCursor(); }
  // Copying is forbidden so that no second destructor restores the cursor again.
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;
};

// The user's word databases; the first run gets the shipped ones.
std::string WordInfoFolder(const std::string& appDataDir) {
  // Paths here, like "templates/" and "verb.html" below, are formed by plain appending, so the
  // folders given must end with '/'.
  const std::string folder = appDataDir + "wordinfo/";
  // Runs from the member initialiser of m_writer, so the folder is prepared before m_writer is
  // constructed with it.
  PrepareWordInfoFolder(folder, ProgramDataDir() + "wordinfo/");
  return folder;
}

}  // namespace

TWordFrame::TWordFrame(TFlexelLanguage& language, TFlexelSettings& settings, std::string appDataDir,
                       std::string htmlDir, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::TWordFrame>()),
      m_current(language),
      m_settings(settings),
      m_htmlDir(std::move(htmlDir)),
      m_pageFile(m_htmlDir + "verb.html"),
      m_writer(appDataDir + "templates/", WordInfoFolder(appDataDir)),
      m_model(new TWordListModel(this)) {
  m_ui->setupUi(this);
  // SameCount is passed to the writer once here.
  m_writer.SetSameCount(settings.SameCount);
  m_ui->WordList->setModel(m_model);
  QFont listFont = m_ui->WordList->font();
  listFont.setPixelSize(13);
  m_ui->WordList->setFont(listFont);

  m_browser = new Tbrowserframe(settings.BrowserType, m_ui->BrowserHost);
  m_browser->setObjectName(QStringLiteral("browserframe1"));
  m_ui->BrowserHost->layout()->addWidget(m_browser);
  m_extras = new TWordExtras(settings.BrowserType, m_htmlDir, m_ui->ExtrasHost);
  m_extras->WordInfoFrame1()->SetService(settings.WebService, settings.OnlineOptions);
  m_ui->ExtrasHost->layout()->addWidget(m_extras);
  // The pane starts visible or hidden according to the setting; the Closed handler below turns the
  // setting off.
  m_ui->ExtrasHost->setVisible(settings.WordExtraInfoPane);
  m_ui->RightSplitter->setStretchFactor(0, 1);
  // The first pane has stretch factor 1, so after the 560/160 start it takes any extra space on
  // resize.
  m_ui->RightSplitter->setSizes({560, 160});
  m_morphology = new TMorphology(m_ui->MorphoPanel);
  m_ui->MorphoPanel->layout()->addWidget(m_morphology);
  m_ui->MorphoPanel->setVisible(settings.ConjugatorMorphoPane);
  m_ui->Splitter1->setStretchFactor(1, 1);
  m_ui->Splitter1->setSizes({180, 600});
  m_ui->LeftSplitter->setStretchFactor(0, 1);

  m_templateIcon = style()->standardIcon(QStyle::SP_FileIcon);
  m_specialIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
  m_allIcon = style()->standardIcon(QStyle::SP_FileIcon);
  m_tenseIcon = style()->standardIcon(QStyle::SP_ArrowRight);
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* add = m_menu->addAction(tr("Add template..."));
  add->setObjectName(QStringLiteral("Addtemplate1"));
  m_deleteTemplate = m_menu->addAction(tr("Delete template"));
  m_deleteTemplate->setObjectName(QStringLiteral("Deletetemplate1"));
  m_menu->addSeparator();
  QAction* tags = m_menu->addAction(tr("Get tense list"));
  tags->setObjectName(QStringLiteral("Gettenselist1"));
  // The template menu hangs on ToolButton2, which FillTenseList enables only when the word has
  // tenses and customisation is on.
  m_ui->ToolButton2->setMenu(m_menu);
  m_ui->ToolButton2->setEnabled(false);
  m_ui->ToolButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

  connect(add, &QAction::triggered, this, &TWordFrame::Addtemplate1Click);
  connect(m_deleteTemplate, &QAction::triggered, this, &TWordFrame::Deletetemplate1Click);
  connect(tags, &QAction::triggered, this, &TWordFrame::Gettenselist1Click);
  connect(m_ui->BitBtn1, &QToolButton::clicked, this, &TWordFrame::Button1Click);
  connect(m_ui->WordEdit, &QLineEdit::returnPressed, this, &TWordFrame::Button1Click);
  // textEdited fires only when the user types, not on setText, so filling the box from code does
  // not search the list.
  connect(m_ui->WordEdit, &QLineEdit::textEdited, this, &TWordFrame::SearchWord);
  // activated fires only on a user's choice, so the setCurrentIndex calls in SetPartOfSpeechIndex
  // and FillTenseList do not re-enter these handlers.
  connect(m_ui->PartOfSpeechList, &QComboBox::activated, this, &TWordFrame::PartOfSpeechListChange);
  connect(m_ui->TenseCombo, &QComboBox::activated, this, &TWordFrame::TenseComboChange);
  // Moving the current row conjugates its word; SearchWord only changes the selection, so it does
  // not trigger this.
  connect(m_ui->WordList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnWordListCurrentChanged(current); });
  connect(m_browser, &Tbrowserframe::OnLink, this,
          [this](Tbrowserframe*, const QString& link) { PageLinkClicked(link); });
  // A word link conjugates its word argument, not the link text.
  connect(m_browser, &Tbrowserframe::OnWordLink, this,
          [this](Tbrowserframe*, const QString&, const QString& word) { PageLinkClicked(word); });
  connect(m_extras->Browser(), &Tbrowserframe::OnLink, this,
          [this](Tbrowserframe*, const QString& link) { PageLinkClicked(link); });
  connect(m_extras, &TWordExtras::OnNeedExtras, this, &TWordFrame::ProvideWordExtras);
  // Closing the pane is remembered for the run (and saved with the options).
  connect(m_extras, &TWordExtras::Closed, this, [this] {
    m_settings.WordExtraInfoPane = false;
    m_ui->ExtrasHost->hide();
  });
  connect(m_morphology, &TMorphology::GuessChosen, this, &TWordFrame::GuessChosen);
}

TWordFrame::~TWordFrame() = default;

QLineEdit* TWordFrame::WordEdit() const { return m_ui->WordEdit; }
QTreeView* TWordFrame::WordList() const { return m_ui->WordList; }
QComboBox* TWordFrame::PartOfSpeechList() const { return m_ui->PartOfSpeechList; }
QComboBox* TWordFrame::TenseCombo() const { return m_ui->TenseCombo; }
QWidget* TWordFrame::Toolbar1() const { return m_ui->Toolbar1; }

void TWordFrame::ShowPage() {
  m_browser->ShowFile(Q(m_pageFile));
  emit PageWritten();
}

void TWordFrame::SetLanguage(const std::string& progId, const std::string& fileName,
                             const std::string& code, const std::string& word) {
  // Same engine, file and code: the list and page are kept, and only the language object is
  // fetched again, with errors ignored.
  if (m_hasKey && code == m_code && progId == m_progId && fileName == m_fileName) {
    try {
      if (m_current.HasEngine()) m_language = m_current.SelectedLanguage();
    } catch (const Error&) {
      // the frame keeps the object it has
    }
    return;
  }
  m_hasKey = true;
  m_progId = progId;
  m_fileName = fileName;
  m_code = code;
  // The left panel works only at content level 2.
  m_ui->LeftPanel->setEnabled(m_current.ContentLevel == 2);
  // At levels up to 1 the list is emptied, a no-inflections page is written, the toolbar hides,
  // and m_hasLanguage turns false, so the word handlers return early.
  if (m_current.ContentLevel <= 1) {
    m_model->Clear();
    m_hasLanguage = false;
    m_writer.WriteNoInflectionsPage(m_pageFile);
    ShowPage();
    m_ui->Toolbar1->hide();
    return;
  }
  m_ui->Toolbar1->show();
  // With no language selected nothing is loaded. m_hasKey is already set, so a second call with
  // the same key takes the early return above.
  if (m_current.LanguageIndex == -1) return;
  try {
    m_language = m_current.SelectedLanguage();
    m_hasLanguage = true;
  } catch (const Error& error) {
    m_hasLanguage = false;
    ReportFatalError(tr("Error in setting fvLanguage in WordFrame"), 1, 2001, m_settings, m_current,
                     Q(m_htmlDir), this);
  }
  // The morphology pane gets the language object even when fetching it failed.
  m_morphology->SetLanguage(m_language);
  if (!m_hasLanguage) return;

  bool rtl = false;
  try {
    // A missing isRTL property counts as left to right.
    rtl = m_language.Get("isRTL").ToBool();
  } catch (const Error&) {
    rtl = false;
  }
  const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
  m_ui->WordList->setLayoutDirection(direction);
  m_ui->WordEdit->setLayoutDirection(direction);

  // This read has no catch, so an engine error here propagates out of SetLanguage.
  m_partOfSpeechCount = m_language.Get("PartsOfSpeech").Get("Count").ToInt();
  // Reset to -1 so that the same-index check in SetPartOfSpeechIndex(0) below does not skip it.
  m_partOfSpeechIndex = -1;
  m_ui->PartOfSpeechList->clear();
  const Dispatch parts = m_language.Get("PartsOfSpeech");
  for (int i = 0; i < m_partOfSpeechCount; ++i) {
    m_ui->PartOfSpeechList->addItem(Q(parts.Get("Item", {i}).Get("Name").ToString()));
  }
  // With one part of speech the box is hidden but still holds that entry, which
  // SetPartOfSpeechIndex reads its name from.
  m_ui->PartOfSpeechList->setVisible(m_partOfSpeechCount > 1);
  SetPartOfSpeechIndex(0);
  m_writer.SetLanguageName(m_current.Name);
  m_writer.RightToLeft = rtl;

  m_ui->WordEdit->setText(Q(word));
  // A word passed in is conjugated at once. Otherwise the tense list is refilled for the active
  // word and a select-word page is written.
  if (!word.empty()) {
    Button1Click();
  } else {
    FillTenseList();
    m_writer.WriteSelectWordPage(m_pageFile);
    ShowPage();
  }
  // A user can type at once: into the word box, or, where the engine conjugates only the words
  // of its list, into the list.
  if (m_ui->WordStrip->isHidden()) {
    m_ui->WordList->setFocus();
  } else {
    m_ui->WordEdit->setFocus();
  }
}

TWordRecord TWordFrame::ReadWordRow(int i) {
  TWordRecord record;
  // Checked until the first mismatch after a list reset. Only the first row read after a mismatch
  // gets the error record and the report; later rows skip this check and are read from m_words.
  if (!m_listErrorReported && (m_current.SilCode != m_code || m_current.EngineProgID != m_progId)) {
    // The list belongs to another language than the one now open.
    m_listErrorReported = true;
    // Two flags, code mismatch first and engine mismatch second: the same code with another engine
    // gives "01".
    const std::string tests = std::string(m_current.SilCode != m_code ? "1" : "0") +
                              (m_current.EngineProgID != m_progId ? "1" : "0");
    ReportFatalError(tr("Error in populating wordlist in WordFrame"), 0, 2003, m_settings,
                     m_current, Q(m_htmlDir), this);
    record.Display = tr("<Error>").toStdString();
    record.Name =
        "Error: " + tests + " part of speech (" + std::to_string(m_partOfSpeechIndex) + ")";
    return record;
  }
  try {
    const Dispatch item = m_words.Get("Item", {i});
    record.Name = item.Get("name").ToString();
    record.Display = item.Get("nameW").ToString();
    record.TypeId = item.Get("ty").ToInt();
    record.IsCommon = item.Get("IsCommon").ToBool();
    // A read error leaves the fields not yet read unset: failing at "ty" keeps Name and Display
    // but no TypeId or children.
    record.Children = m_writer.GetWordChildren(m_code, record.Name);
  } catch (const Error&) {
    // the row keeps what was read
  }
  return record;
}

void TWordFrame::SetPartOfSpeechIndex(int index) {
  // A repeated index or a missing language returns, so the list is not rebuilt for the same
  // choice.
  if (index == m_partOfSpeechIndex || !m_hasLanguage) return;
  m_partOfSpeechIndex = index;
  m_ui->PartOfSpeechList->setCurrentIndex(index);
  m_current.PartOfSpeechName = m_ui->PartOfSpeechList->currentText().toStdString();
  m_writer.SetPartOfSpeechName(m_current.PartOfSpeechName);
  // One object from here to every conjugation: it remembers the part of speech.
  m_activeWord = m_language.Get("activeword");
  // The index is stored before any word name is put into this object.
  m_activeWord.Put("partofspeechid", index);

  int count = 0;
  try {
    m_words = m_language.Get("partsofspeech").Get("item", {index}).Get("words");
    // On failure count stays 0, and the list is rebuilt empty after the report.
    count = m_words.Get("count").ToInt();
  } catch (const Error&) {
    ReportFatalError(
        tr("Could not read fvlanguage.partsofspeech.item[fpartofspeechindex].words.count in "
           "WordFrame"),
        1, 2002, m_settings, m_current, Q(m_htmlDir), this);
  }
  m_ui->TenseCombo->clear();
  m_ui->TenseCombo->setEnabled(false);
  bool sorted = true;
  try {
    // A missing isSorted counts as sorted, and a missing locale gives lcid 0; both go to the
    // model's Reset.
    sorted = m_language.Get("isSorted").ToBool();
  } catch (const Error&) {
    sorted = true;
  }
  nls::Lcid lcid = 0;
  try {
    lcid = ComparisonLocale(m_language.Get("NLSlangid").ToInt(),
                            m_language.Get("NLSsublangid").ToInt(),
                            m_language.Get("NLSsortid").ToInt());
  } catch (const Error&) {
    lcid = 0;
  }
  m_listErrorReported = false;
  m_model->SetChildrenPossible(m_writer.HasWordChildren(m_code));
  // The model gets a row reader rather than rows, so ReadWordRow runs whenever the model asks for
  // row i.
  m_model->Reset(
      count, [this](int i) { return ReadWordRow(i); }, lcid, sorted);
  m_ui->WordEdit->clear();
  bool heuristic = true;
  try {
    heuristic = m_language.Get("PartsOfSpeech").Get("Item", {index}).Get("Heuristic").ToBool();
  } catch (const Error&) {
    heuristic = true;
  }
  // Parts of speech without heuristics hide the word box, leaving only the list; SetLanguage then
  // focuses the list.
  m_ui->WordStrip->setVisible(heuristic);
}

void TWordFrame::PartOfSpeechListChange(int index) {
  if (index < 0) return;
  SetPartOfSpeechIndex(index);
  // A re-chosen same entry still rewrites the select-word page, because only SetPartOfSpeechIndex
  // checks for a repeat.
  m_current.PartOfSpeechName = m_ui->PartOfSpeechList->itemText(index).toStdString();
  m_writer.WriteSelectWordPage(m_pageFile);
  ShowPage();
}

void TWordFrame::SearchWord(const QString& text) {
  if (text.isEmpty() || m_model->rowCount() == 0) return;
  const TWordIndex::Found found = m_model->Index().Search(text.toStdString());
  // Row -1 means nothing found. A near match scrolls there with the selection cleared; only an
  // exact match is selected.
  if (found.row < 0) return;
  const QModelIndex index = m_model->RowIndex(found.row);
  m_ui->WordList->scrollTo(index, QAbstractItemView::PositionAtTop);
  // Selecting leaves the current row, so it does not conjugate.
  m_ui->WordList->selectionModel()->select(
      index, found.exact ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
}

void TWordFrame::OnWordListCurrentChanged(const QModelIndex& current) {
  if (!current.isValid()) return;
  const TWordRecord record = m_model->Record(current);
  if (record.Name.empty()) return;  // separator rows
  m_ui->WordEdit->setText(Q(record.Name));
  Button1Click();
}

void TWordFrame::GuessChosen(const QString& word, const QString& form) {
  // The form is taken once by the next Button1Click, which clears it, so it highlights only this
  // conjugation.
  m_pendingHighlight = form;
  m_ui->WordEdit->setText(word);
  Button1Click();
}

void TWordFrame::Button1Click() {
  if (!m_hasLanguage || !m_activeWord.IsObject()) return;
  // The pending highlight is read and cleared in one step, so a conjugation started any other way
  // highlights nothing.
  const QString highlight = std::exchange(m_pendingHighlight, QString());
  QString typed = m_ui->WordEdit->text();
  // The name is put into the engine and read back. When the engine returns another spelling the
  // user may switch to it; on No, the typed spelling stays in the object.
  m_activeWord.Put("name", typed.toStdString());
  const QString canonical = Q(m_activeWord.Get("name").ToString());
  if (canonical != typed) {
    const QString question =
        tr("You did not enter a verb correctly.\rDid you try to conjugate: %1?\rThe accents are an "
           "essecial part of the letters\rand should not be forgotten!\rPress 'yes' to conjugate "
           "%1.")
            .arg(canonical)
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (QMessageBox::question(this, tr("Flexel"), question) == QMessageBox::Yes) {
      m_ui->WordEdit->setText(canonical);
      typed = canonical;
      m_activeWord.Put("name", typed.toStdString());
    }
  }
  // typeid is read after the last Put; 0 or less stops with a message naming the engine's
  // spelling.
  if (m_activeWord.Get("typeid").ToInt() <= 0) {
    QMessageBox::information(this, tr("Flexel"), tr("Can't conjugate '%1' ").arg(canonical));
    return;
  }
  // The unknown-word question appears only when WarnNonExistent is on; declining stops before
  // anything is written.
  if (!m_activeWord.Get("verbexists").ToBool() && m_settings.WarnNonExistent) {
    const QString question = tr("%1 is an unknown word for Flexel.\rConjugate anyway?")
                                 .arg(typed)
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (QMessageBox::warning(this, tr("Flexel"), question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes) {
      return;
    }
  }
  {
    // The hourglass covers only the writer's setup; TenseComboChange sets its own while it writes
    // the page.
    HourGlass wait;
    m_writer.HighlightForm = highlight.toStdString();
    m_writer.SetWord(typed.toStdString(), m_language, m_activeWord);
    m_writer.ExtrasReady = false;
  }
  // The tense list comes first, then the page for its current entry, then the extras pane and web
  // strip for the same word.
  FillTenseList();
  TenseComboChange(m_ui->TenseCombo->currentIndex());
  m_extras->RequestExtras(m_code, typed.toStdString());
  m_extras->WordInfoFrame1()->SetWord(m_code, typed.toStdString());
}

bool TWordFrame::TemplatesLoaded() const { return m_templatesShown; }

void TWordFrame::FillTenseList() {
  // The index is kept across words so the same tense or template stays chosen; an index out of
  // range falls back below.
  const int remembered = m_ui->TenseCombo->currentIndex();
  m_ui->TenseCombo->clear();
  m_templatesShown = false;
  if (!m_activeWord.IsObject()) return;
  const Dispatch names = m_activeWord.Get("tensenames");
  const int count = names.Get("count").ToInt();
  m_ui->ToolButton2->setEnabled(count > 0 && m_settings.VerbTableCustomization);
  if (count == 0) return;
  if (m_settings.VerbTableCustomization) {
    TCustomTemplates& templates = m_writer.Templates();
    // Templates are loaded per engine, file, language code and part of speech.
    templates.Load(m_progId, m_fileName, m_code, m_partOfSpeechIndex);
    m_deleteTemplate->setEnabled(templates.Count() > 0);
    if (templates.Count() > 0) {
      for (int i = 0; i < templates.Count(); ++i) {
        m_ui->TenseCombo->addItem(m_templateIcon, Q(templates.Caption(i)));
      }
      // Falls back to the first template.
      m_ui->TenseCombo->setCurrentIndex(
          remembered >= 0 && remembered < templates.Count() ? remembered : 0);
      m_ui->TenseCombo->setEnabled(true);
      m_templatesShown = true;
      return;
    }
  }
  // SpecialEntryCount counts the leading non-tense entries: 2 for Complete info and All
  // inflections, or 3 when Page layout comes first.
  m_writer.SpecialEntryCount = 2;
  try {
    if (m_activeWord.Get("pageexist").ToBool()) {
      m_writer.SpecialEntryCount = 3;
      m_ui->TenseCombo->addItem(m_specialIcon, tr("Page layout"));
    }
  } catch (const Error&) {
    // no page layout entry
  }
  m_ui->TenseCombo->addItem(m_specialIcon, tr("<Complete info>"));
  m_ui->TenseCombo->addItem(m_allIcon, tr("<All inflections>"));
  for (int i = 0; i < count; ++i) {
    const Dispatch group = names.Get("Item", {i});
    // The indent is clamped to 0 to 8 and gives three spaces per step, so indent 2 gives 6 leading
    // spaces and the most is 24.
    const int indent = std::clamp(group.Get("indent").ToInt(), 0, 8);
    const QString text = QString(indent * 3, QLatin1Char(' ')) + Q(group.Get("name").ToString());
    // Groups that have tenses get the tense icon; the others are added without an icon.
    if (group.Get("tenses").Get("count").ToInt() > 0) {
      m_ui->TenseCombo->addItem(m_tenseIcon, text);
    } else {
      m_ui->TenseCombo->addItem(text);
    }
  }
  const int entries = m_ui->TenseCombo->count();
  m_ui->TenseCombo->setCurrentIndex(
      remembered >= 0 && remembered < entries ? remembered : m_writer.SpecialEntryCount - 1);
  m_ui->TenseCombo->setEnabled(entries > 0);
}

void TWordFrame::TenseComboChange(int index) {
  if (index < 0 || !m_activeWord.IsObject()) return;
  HourGlass wait;
  try {
    // TemplatesLoaded tells whether the combo now lists templates, so index is a template index
    // there and a tense-list entry otherwise.
    if (m_settings.VerbTableCustomization && TemplatesLoaded()) {
      m_writer.WriteTemplatePage(m_writer.Templates().FileName(index), m_pageFile);
    } else {
      // Index 0 is the page layout only when that entry was added.
      if (m_writer.SpecialEntryCount == 3 && index == 0) {
        m_writer.SetPageLayout(m_activeWord.Get("page").ToString());
      } else {
        m_writer.SelectTense(index, m_ui->TenseCombo->count());
      }
      m_writer.WriteVerbPage(m_pageFile);
    }
  } catch (const FileError& error) {
    QMessageBox::information(this, tr("Flexel"), QString::fromUtf8(error.what()));
    return;
  }
  ShowPage();
}

void TWordFrame::Addtemplate1Click() {
  TAddTemplate dialog(this);
  // After the template is added, the list is refilled with the remembered position kept and the
  // page is written again.
  if (dialog.exec() != QDialog::Accepted) return;
  m_writer.Templates().Add(dialog.Edit1()->text().toStdString(),
                           dialog.Edit2()->text().toStdString());
  FillTenseList();
  TenseComboChange(m_ui->TenseCombo->currentIndex());
}

void TWordFrame::Deletetemplate1Click() {
  const int index = m_ui->TenseCombo->currentIndex();
  // Deleting works only while templates fill the combo, so index names a template.
  if (index < 0 || !TemplatesLoaded()) return;
  m_writer.Templates().Delete(index);
  FillTenseList();
  TenseComboChange(m_ui->TenseCombo->currentIndex());
}

void TWordFrame::Gettenselist1Click() {
  if (!m_activeWord.IsObject()) return;
  const std::string tags = m_writer.GetTenseListTags();
  if (tags.empty()) return;
  QGuiApplication::clipboard()->setText(Q(tags));
  QMessageBox::information(this, tr("Flexel"), tr("Flexel template tags copied to clipboard"));
}

void TWordFrame::PageLinkClicked(const QString& link) {
  // Empty links and links starting with '$' are ignored; any other link text is conjugated as a
  // word.
  if (link.isEmpty() || link.startsWith(QLatin1Char('$'))) return;
  m_ui->WordEdit->setText(link);
  Button1Click();
}

void TWordFrame::ProvideWordExtras(const QString& code, const QString& word) {
  // A late request for an earlier word or language is dropped, and the pane keeps its texts.
  if (code.toStdString() != m_code || word.toStdString() != m_writer.GetCurrentWord()) return;
  std::array<std::string, kExtraTabs> texts;
  for (int i = 0; i < kExtraTabs; ++i)
    texts[static_cast<std::size_t>(i)] = m_writer.GetExtraText(i);
  m_extras->SetTexts(texts);
}

}  // namespace flexel::desktop
