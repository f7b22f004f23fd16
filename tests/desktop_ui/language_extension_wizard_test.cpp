// The language extension wizard driven as a person drives it: typing into the pages, pressing
// its buttons, choosing the file in the save dialog.

#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/ui/language_extension_wizard_form.h"
#include "desktop/ui/mainform.h"
#include "tests/desktop_ui/ui_fixture.h"

using flexel::desktop::TLanguageExtensionWizardForm;
using flexel::desktop::TLanguageExtensionWriter;

namespace {

// Aborts the whole run with qFatal when no child has that object name. A misspelled name then
// stops the run at once instead of failing later on a null pointer.
template <typename T>
T* Find(QWidget* parent, const char* name) {
  T* widget = parent->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no widget %s", name);
  return widget;
}

QAbstractButton* Button(QWizard& wizard, QWizard::WizardButton which) {
  return wizard.button(which);
}

// Whether the button is offered: shown and enabled.
bool Offered(QWizard& wizard, QWizard::WizardButton which) {
  // Both visible and enabled are required, because a wizard can keep a button on screen while it
  // is disabled.
  QAbstractButton* button = Button(wizard, which);
  return button->isVisible() && button->isEnabled();
}

// Key clicks for any letter: QTest::keyClicks takes ASCII only, and names like "Pérez" are
// what a person types into this wizard.
void Keys(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // ASCII goes through keyClick. Any other character is sent as a key event with Key_unknown
    // that carries the character as its text, so the widget inserts it.
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void Type(QWidget* widget, const QString& text) {
  // The widget is focused first, as when a person clicks into it before typing.
  widget->setFocus();
  Keys(widget, text);
}

void Clear(QLineEdit* edit) {
  edit->setFocus();
  // The text is cleared by select-all and Backspace, not by clear(). The edit then reacts as to a
  // user's edit, so the wizard's checks run again.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Types text into a cell of a forms grid as a person does: select the cell, type, Enter.
void TypeCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->setFocus();
  grid->setCurrentCell(row, column);
  // F2 opens the cell's editor.
  QTest::keyClick(grid, Qt::Key_F2);
  QLineEdit* editor = nullptr;
  // Editors appear as QLineEdit children of the viewport. Only a visible one is taken, and the
  // last visible one found wins.
  for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>()) {
    if (candidate->isVisible()) editor = candidate;
  }
  // A failed QVERIFY here only returns from TypeCell. Callers check QTest::currentTestFailed
  // afterwards.
  QVERIFY(editor);
  Keys(editor, text);
  // The delegate commits on Return through a queued call.
  QTest::keyClick(editor, Qt::Key_Return);
  // The wait lasts until the queued commit has reached the cell.
  QTRY_COMPARE(grid->item(row, column)->text(), text);
}

std::string ReadFile(const QString& path) {
  // The file is read whole in binary mode, so line endings stay as written; a file that cannot be
  // opened gives an empty string.
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// get<std::string> throws if the value is not a JSON string.
QString Q(const nlohmann::json& value) { return QString::fromStdString(value.get<std::string>()); }

}  // namespace

class LanguageExtensionWizardTest : public QObject {
  Q_OBJECT

 private:
  // Fills every page from the answers of a `flexel wizard` file and stops on the last page.
  void FillFromAnswers(TLanguageExtensionWizardForm& wizard, const nlohmann::json& answers);
  // Presses Finish and, in the save dialog, types fileName and Enter.
  void FinishInto(TLanguageExtensionWizardForm& wizard, const QString& fileName);

 private slots:
  void initTestCase();
  void pagesHaveTheirTitlesAndSubtitles();
  void walksSixPagesWithTheirNextConditions();
  void tenseListButtons();
  void formsRebuiltFromTheTenseListOnly();
  void windowWritesWhatTheCommandWrites();
  void failedWriteKeepsTheWizardOpen();
  void cancelledSaveWritesNothing();
  void fileNewWritesAFileTheProgramOpens();
};

void LanguageExtensionWizardTest::initTestCase() {
  flexel::desktop::testing::RegisterEngines();
  flexel::desktop::testing::EmptyDataHome();
}

void LanguageExtensionWizardTest::pagesHaveTheirTitlesAndSubtitles() {
  TLanguageExtensionWizardForm wizard;
  QCOMPARE(wizard.windowTitle(), QStringLiteral("XML Language Extension Wizard"));
  const QList<QPair<QString, QString>> expected{
      {"XML Language Extension Wizard",
       "This Wizard helps you to create an XML Language Extension file."},
      {"Language basics", "Specify basic information of the language here."},
      {"Sample verb",
       "Enter the information of one sample verb here. Optimal would be to enter a fairly "
       "regular verb here."},
      {"Tenses",
       "Specify the tenses and the numbers of inflected forms here. For instance present tense "
       "often contains 6 forms (3 for singular and 3 for plural)."},
      {"Enter inflected forms", "Specify the full inflected forms of the sample verb."},
      {"Ready",
       "Congratulations! You've entered all information needed to create a XML Language "
       "Extension file. Click 'Finish' to create the file."},
  };
  // Page ids run 0 to 5 in order, so id indexes the expected list directly.
  QCOMPARE(wizard.pageIds().size(), 6);
  for (int id = 0; id < 6; ++id) {
    QCOMPARE(wizard.page(id)->title(), expected[id].first);
    QCOMPARE(wizard.page(id)->subTitle(), expected[id].second);
  }
  // These are the default texts each new wizard starts with.
  QCOMPARE(Find<QPlainTextEdit>(&wizard, "memDescription")->toPlainText(),
           QStringLiteral("Describe the language here..."));
  QCOMPARE(Find<QCheckBox>(&wizard, "chkHeuristic")->text(),
           QStringLiteral("All verbs ending like this are conjugated in the same way."));
  QCOMPARE(Find<QLineEdit>(&wizard, "edtTenseName")->text(), QStringLiteral("Present"));
  QCOMPARE(Find<QLineEdit>(&wizard, "edtNumberOfForms")->text(), QStringLiteral("6"));
}

void LanguageExtensionWizardTest::walksSixPagesWithTheirNextConditions() {
  TLanguageExtensionWizardForm wizard;
  wizard.show();
  // The test waits until the window is active, so the key events reach it.
  QVERIFY(QTest::qWaitForWindowActive(&wizard));

  // Page 1: only Next and Cancel.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kWelcome));
  QVERIFY(Offered(wizard, QWizard::NextButton));
  QVERIFY(Offered(wizard, QWizard::CancelButton));
  QVERIFY(!Button(wizard, QWizard::BackButton)->isVisible());
  QVERIFY(!Button(wizard, QWizard::FinishButton)->isVisible());
  Click(Button(wizard, QWizard::NextButton));

  // Page 2: Next once all six fields hold text; the description may stay as it is.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kLanguage));
  const char* fields[] = {"edtLanguageName", "edtSIL",       "edtFamily",
                          "edtEmail",        "edtFirstname", "edtLastName"};
  // Before each field is typed, Next must still be withheld; only the last of the six fields
  // enables it.
  for (const char* field : fields) {
    QVERIFY2(!Offered(wizard, QWizard::NextButton), field);
    Type(Find<QLineEdit>(&wizard, field), QStringLiteral("x"));
  }
  QVERIFY(Offered(wizard, QWizard::NextButton));
  // Clearing any one of the six fields withdraws Next again.
  Clear(Find<QLineEdit>(&wizard, "edtFamily"));
  QVERIFY(!Offered(wizard, QWizard::NextButton));
  Type(Find<QLineEdit>(&wizard, "edtFamily"), QStringLiteral("Romance"));
  QVERIFY(Offered(wizard, QWizard::NextButton));
  QVERIFY(Offered(wizard, QWizard::BackButton));
  Click(Button(wizard, QWizard::NextButton));

  // Page 3: Next once there is a root; the heuristic box only with an ending.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kSampleVerb));
  QVERIFY(!Offered(wizard, QWizard::NextButton));
  auto* heuristic = Find<QCheckBox>(&wizard, "chkHeuristic");
  // The heuristic box is enabled only while the ending field holds text.
  QVERIFY(!heuristic->isEnabled());
  Type(Find<QLineEdit>(&wizard, "edtRoot"), QStringLiteral("habl"));
  QVERIFY(Offered(wizard, QWizard::NextButton));
  Type(Find<QLineEdit>(&wizard, "edtSuffix"), QStringLiteral("ar"));
  QVERIFY(heuristic->isEnabled());
  Clear(Find<QLineEdit>(&wizard, "edtSuffix"));
  QVERIFY(!heuristic->isEnabled());
  Type(Find<QLineEdit>(&wizard, "edtSuffix"), QStringLiteral("ar"));
  Click(Button(wizard, QWizard::NextButton));

  // Page 4: Next once the list holds a tense.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kTenses));
  QVERIFY(!Offered(wizard, QWizard::NextButton));
  Click(Find<QPushButton>(&wizard, "btnAddTense"));
  // With the default name and count, the list item reads "Present\t6": the name, a tab, then the
  // number of forms.
  QCOMPARE(Find<QListWidget>(&wizard, "lstTenses")->item(0)->text(), QStringLiteral("Present\t6"));
  QVERIFY(Offered(wizard, QWizard::NextButton));
  Clear(Find<QLineEdit>(&wizard, "edtTenseName"));
  Type(Find<QLineEdit>(&wizard, "edtTenseName"), QStringLiteral("Past"));
  Clear(Find<QLineEdit>(&wizard, "edtNumberOfForms"));
  Type(Find<QLineEdit>(&wizard, "edtNumberOfForms"), QStringLiteral("2"));
  Click(Find<QPushButton>(&wizard, "btnAddTense"));
  Click(Button(wizard, QWizard::NextButton));

  // Page 5: one tab per tense with its grid; no way back.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kForms));
  // Page 5 hides Back, while page 6 does offer it, as checked below.
  QVERIFY(!Button(wizard, QWizard::BackButton)->isVisible());
  QVERIFY(Offered(wizard, QWizard::NextButton));
  auto* tabs = Find<QTabWidget>(&wizard, "pgcForms");
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(0), QStringLiteral("Present"));
  QCOMPARE(tabs->tabText(1), QStringLiteral("Past"));
  QTableWidget* present = wizard.FormsGrid(0);
  // The grid has one row per form (6 for Present, 2 for Past) and two columns, with fixed widths
  // and a fixed row-header width.
  QCOMPARE(present->rowCount(), 6);
  QCOMPARE(present->columnCount(), 2);
  QCOMPARE(present->horizontalHeaderItem(0)->text(), QStringLiteral("(Pronoun)"));
  QCOMPARE(present->horizontalHeaderItem(1)->text(), QStringLiteral("Inflected form"));
  QCOMPARE(present->columnWidth(0), 150);
  QCOMPARE(present->columnWidth(1), 300);
  QCOMPARE(present->verticalHeader()->width(), 32);
  QCOMPARE(wizard.FormsGrid(1)->rowCount(), 2);
  TypeCell(present, 0, 0, QStringLiteral("yo"));
  TypeCell(present, 0, 1, QStringLiteral("hablo"));
  QCOMPARE(present->item(0, 1)->text(), QStringLiteral("hablo"));
  Click(Button(wizard, QWizard::NextButton));

  // Page 6: Back, Finish and Cancel; back on page 5 the typed forms are still there.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kReady));
  QVERIFY(Offered(wizard, QWizard::BackButton));
  QVERIFY(Offered(wizard, QWizard::FinishButton));
  QVERIFY(Offered(wizard, QWizard::CancelButton));
  QVERIFY(!Button(wizard, QWizard::NextButton)->isVisible());
  Click(Button(wizard, QWizard::BackButton));
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kForms));
  // Coming back from page 6 keeps the typed forms. Returning from page 4 rebuilds them, as the
  // next test but one shows.
  QCOMPARE(wizard.FormsGrid(0)->item(0, 1)->text(), QStringLiteral("hablo"));
}

void LanguageExtensionWizardTest::tenseListButtons() {
  TLanguageExtensionWizardForm wizard;
  wizard.show();
  QVERIFY(QTest::qWaitForWindowActive(&wizard));
  auto* list = Find<QListWidget>(&wizard, "lstTenses");
  auto* add = Find<QPushButton>(&wizard, "btnAddTense");
  auto* remove = Find<QPushButton>(&wizard, "btnRemoveTense");
  auto* up = Find<QPushButton>(&wizard, "btnMoveUp");
  auto* down = Find<QPushButton>(&wizard, "btnMoveDown");
  auto* name = Find<QLineEdit>(&wizard, "edtTenseName");
  auto* number = Find<QLineEdit>(&wizard, "edtNumberOfForms");
  QVERIFY(add->isEnabled());
  QVERIFY(!remove->isEnabled());
  QVERIFY(!up->isEnabled());
  QVERIFY(!down->isEnabled());

  // "Add..." only for a whole number of forms from 0 to 100, re-evaluated while typing.
  for (const QString& text :
       {QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("101"), QStringLiteral("")}) {
    Clear(number);
    Type(number, text);
    QVERIFY2(!add->isEnabled(), qPrintable(text));
  }
  Clear(number);
  Type(number, QStringLiteral("3"));
  QVERIFY(add->isEnabled());

  // Each Add appends the current name with the form count 3.
  for (const QString& tense : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
    Clear(name);
    Type(name, tense);
    Click(add);
  }
  QCOMPARE(list->count(), 3);
  auto texts = [list] {
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
    return all.join(QLatin1Char(','));
  };
  QCOMPARE(texts(), QStringLiteral("A\t3,B\t3,C\t3"));

  // Selecting the first: Remove and Move down, not Move up.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  QVERIFY(remove->isEnabled());
  QVERIFY(!up->isEnabled());
  QVERIFY(down->isEnabled());
  Click(down);
  QCOMPARE(texts(), QStringLiteral("B\t3,A\t3,C\t3"));
  // The moved item stays selected, so it is now row 1.
  QCOMPARE(list->currentRow(), 1);
  QVERIFY(up->isEnabled());
  Click(down);
  QCOMPARE(texts(), QStringLiteral("B\t3,C\t3,A\t3"));
  // At the last row, Move down is disabled.
  QVERIFY(!down->isEnabled());
  QVERIFY(up->isEnabled());
  Click(up);
  QCOMPARE(texts(), QStringLiteral("B\t3,A\t3,C\t3"));
  // Remove deletes the selected item, "A", which sits at row 1.
  Click(remove);
  QCOMPARE(texts(), QStringLiteral("B\t3,C\t3"));
}

void LanguageExtensionWizardTest::formsRebuiltFromTheTenseListOnly() {
  TLanguageExtensionWizardForm wizard;
  wizard.show();
  QVERIFY(QTest::qWaitForWindowActive(&wizard));
  // Pages are changed through QWizard::next and back rather than the buttons. The fields filled
  // meet the conditions the walking test checks for each page.
  wizard.next();
  for (const char* field :
       {"edtLanguageName", "edtSIL", "edtFamily", "edtEmail", "edtFirstname", "edtLastName"}) {
    Type(Find<QLineEdit>(&wizard, field), QStringLiteral("x"));
  }
  wizard.next();
  Type(Find<QLineEdit>(&wizard, "edtRoot"), QStringLiteral("habl"));
  wizard.next();
  Click(Find<QPushButton>(&wizard, "btnAddTense"));
  wizard.next();
  TypeCell(wizard.FormsGrid(0), 2, 1, QStringLiteral("habla"));
  QCOMPARE(wizard.FormsGrid(0)->item(2, 1)->text(), QStringLiteral("habla"));
  // The page offers no Back; going back another way and forward again rebuilds the tables.
  wizard.back();
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kTenses));
  Click(Find<QPushButton>(&wizard, "btnAddTense"));
  wizard.next();
  // A second tense gives two tabs, and the cell typed earlier comes back empty.
  QCOMPARE(Find<QTabWidget>(&wizard, "pgcForms")->count(), 2);
  QCOMPARE(wizard.FormsGrid(0)->item(2, 1)->text(), QString());
}

void LanguageExtensionWizardTest::FillFromAnswers(TLanguageExtensionWizardForm& wizard,
                                                  const nlohmann::json& answers) {
  Click(Button(wizard, QWizard::NextButton));
  Type(Find<QLineEdit>(&wizard, "edtLanguageName"), Q(answers["language"]["name"]));
  Type(Find<QLineEdit>(&wizard, "edtSIL"), Q(answers["language"]["code"]));
  Type(Find<QLineEdit>(&wizard, "edtFamily"), Q(answers["language"]["family"]));
  // The order of typing differs from the page layout, since Next depends only on all six fields
  // holding text.
  Type(Find<QLineEdit>(&wizard, "edtFirstname"), Q(answers["author"]["firstname"]));
  Type(Find<QLineEdit>(&wizard, "edtLastName"), Q(answers["author"]["lastname"]));
  Type(Find<QLineEdit>(&wizard, "edtEmail"), Q(answers["author"]["email"]));
  auto* description = Find<QPlainTextEdit>(&wizard, "memDescription");
  description->setFocus();
  // The description starts with placeholder text, so it is emptied first. A missing "description"
  // key types nothing.
  description->selectAll();
  QTest::keyClick(description, Qt::Key_Backspace);
  Keys(description, QString::fromStdString(answers.value("description", "")));
  Click(Button(wizard, QWizard::NextButton));
  Type(Find<QLineEdit>(&wizard, "edtRoot"), Q(answers["root"]));
  Type(Find<QLineEdit>(&wizard, "edtSuffix"), QString::fromStdString(answers.value("ending", "")));
  auto* heuristic = Find<QCheckBox>(&wizard, "chkHeuristic");
  // The box is clicked only when its state differs from "heuristic", which counts as true when
  // absent.
  if (heuristic->isChecked() != answers.value("heuristic", true)) Click(heuristic);
  Click(Button(wizard, QWizard::NextButton));
  for (const nlohmann::json& tense : answers["tenses"]) {
    Clear(Find<QLineEdit>(&wizard, "edtTenseName"));
    Type(Find<QLineEdit>(&wizard, "edtTenseName"), Q(tense["name"]));
    Clear(Find<QLineEdit>(&wizard, "edtNumberOfForms"));
    // The form count is the length of the tense's "forms" array; a tense with six pairs gives "6".
    Type(Find<QLineEdit>(&wizard, "edtNumberOfForms"), QString::number(tense["forms"].size()));
    Click(Find<QPushButton>(&wizard, "btnAddTense"));
  }
  Click(Button(wizard, QWizard::NextButton));
  auto* tabs = Find<QTabWidget>(&wizard, "pgcForms");
  for (int t = 0; t < int(answers["tenses"].size()); ++t) {
    // The tab is made current so that its grid, and so its cell editor, is visible, which TypeCell
    // needs.
    tabs->setCurrentIndex(t);
    const nlohmann::json& forms = answers["tenses"][t]["forms"];
    for (int r = 0; r < int(forms.size()); ++r) {
      // Each form is a [pronoun, inflected form] pair, written to columns 0 and 1 of row r.
      TypeCell(wizard.FormsGrid(t), r, 0, Q(forms[r][0]));
      TypeCell(wizard.FormsGrid(t), r, 1, Q(forms[r][1]));
    }
  }
  Click(Button(wizard, QWizard::NextButton));
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kReady));
}

void LanguageExtensionWizardTest::FinishInto(TLanguageExtensionWizardForm& wizard,
                                             const QString& fileName) {
  Click(Button(wizard, QWizard::FinishButton));
  QFileDialog* dialog = nullptr;
  // The save dialog opens after the click, so the test polls until it is both found by object name
  // and visible.
  QTRY_VERIFY((dialog = wizard.findChild<QFileDialog*>(QStringLiteral("SaveDialog"))) &&
              dialog->isVisible());
  QCOMPARE(dialog->defaultSuffix(), QStringLiteral("xml"));
  QCOMPARE(dialog->nameFilters(),
           QStringList{QStringLiteral("Flexel XML language extension (*.xml)")});
  // "fileNameEdit" is the name field of the save dialog Qt draws itself.
  auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nameEdit);
  nameEdit->setFocus();
  nameEdit->selectAll();
  QTest::keyClick(nameEdit, Qt::Key_Backspace);
  // The name is set at once: keyClicks would let the dialog's completer pop up on each letter.
  nameEdit->setText(fileName);
  // Return accepts the dialog with the typed name.
  QTest::keyClick(nameEdit, Qt::Key_Return);
}

void LanguageExtensionWizardTest::windowWritesWhatTheCommandWrites() {
  const QString answersPath = QStringLiteral(FLEXEL_TEST_DATA "/wizard/spanish.json");
  const nlohmann::json answers = nlohmann::json::parse(ReadFile(answersPath));
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  TLanguageExtensionWizardForm wizard;
  wizard.show();
  QVERIFY(QTest::qWaitForWindowActive(&wizard));
  FillFromAnswers(wizard, answers);
  // Failures inside FillFromAnswers only leave that helper, so the test stops here on its own.
  if (QTest::currentTestFailed()) return;
  const QString written = folder.filePath(QStringLiteral("spanish"));
  FinishInto(wizard, written);
  if (QTest::currentTestFailed()) return;
  QTRY_VERIFY(!wizard.isVisible());
  // The wizard closes accepted once the file is written.
  QCOMPARE(wizard.result(), int(QDialog::Accepted));
  // The default extension is added to a name typed without one.
  QCOMPARE(wizard.WrittenFile(), written + QStringLiteral(".xml"));

  const QString commandFile = folder.filePath(QStringLiteral("command.xml"));
  QProcess flexel;
  // The command gets the same date text the window uses, so the two files can match byte for byte.
  flexel.start(QStringLiteral(FLEXEL_CLI),
               {QStringLiteral("wizard"), QStringLiteral("--date"),
                QString::fromStdString(
                    TLanguageExtensionWriter::DateText(TLanguageExtensionWriter::Today())),
                answersPath, commandFile});
  QVERIFY(flexel.waitForFinished(60000));
  QCOMPARE(flexel.exitCode(), 0);
  const std::string windowText = ReadFile(wizard.WrittenFile());
  // The text must not be empty; otherwise two empty files would compare equal.
  QVERIFY(!windowText.empty());
  QCOMPARE(windowText, ReadFile(commandFile));
}

void LanguageExtensionWizardTest::failedWriteKeepsTheWizardOpen() {
  const nlohmann::json answers =
      nlohmann::json::parse(ReadFile(QStringLiteral(FLEXEL_TEST_DATA "/wizard/spanish.json")));
  QTemporaryDir folder;
  TLanguageExtensionWizardForm wizard;
  wizard.show();
  QVERIFY(QTest::qWaitForWindowActive(&wizard));
  FillFromAnswers(wizard, answers);
  if (QTest::currentTestFailed()) return;
  // The "missing" folder does not exist, so writing there fails.
  const QString unwritable = folder.filePath(QStringLiteral("missing/spanish.xml"));
  FinishInto(wizard, unwritable);
  if (QTest::currentTestFailed()) return;
  QMessageBox* box = nullptr;
  // The error box is found by its object name "WizardError".
  QTRY_VERIFY((box = wizard.findChild<QMessageBox*>(QStringLiteral("WizardError"))) &&
              box->isVisible());
  QVERIFY2(box->text().contains(unwritable), qPrintable(box->text()));
  QVERIFY(wizard.isVisible());
  // After the failure, the wizard stays on Ready with nothing recorded and no file created.
  QCOMPARE(wizard.currentId(), int(TLanguageExtensionWizardForm::kReady));
  QVERIFY(wizard.WrittenFile().isEmpty());
  QVERIFY(!QFile::exists(unwritable));
  Click(box->button(QMessageBox::Ok));
  // The test polls until the dismissed box is gone, before finishing again.
  QTRY_VERIFY(!wizard.findChild<QMessageBox*>(QStringLiteral("WizardError")));

  // Another place works, with everything typed still there.
  const QString good = folder.filePath(QStringLiteral("spanish.xml"));
  FinishInto(wizard, good);
  QTRY_VERIFY(!wizard.isVisible());
  QCOMPARE(wizard.WrittenFile(), good);
  QVERIFY(QFile::exists(good));
}

void LanguageExtensionWizardTest::cancelledSaveWritesNothing() {
  const nlohmann::json answers =
      nlohmann::json::parse(ReadFile(QStringLiteral(FLEXEL_TEST_DATA "/wizard/french.json")));
  TLanguageExtensionWizardForm wizard;
  wizard.show();
  QVERIFY(QTest::qWaitForWindowActive(&wizard));
  FillFromAnswers(wizard, answers);
  if (QTest::currentTestFailed()) return;
  Click(Button(wizard, QWizard::FinishButton));
  QFileDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = wizard.findChild<QFileDialog*>(QStringLiteral("SaveDialog"))) &&
              dialog->isVisible());
  // Escape cancels the save dialog, and the whole wizard then closes rejected.
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!wizard.isVisible());
  QCOMPARE(wizard.result(), int(QDialog::Rejected));
  QVERIFY(wizard.WrittenFile().isEmpty());
}

void LanguageExtensionWizardTest::fileNewWritesAFileTheProgramOpens() {
  const nlohmann::json answers =
      nlohmann::json::parse(ReadFile(QStringLiteral(FLEXEL_TEST_DATA "/wizard/spanish.json")));
  QTemporaryDir folder;
  const QString written = folder.filePath(QStringLiteral("spanish.xml"));
  flexel::desktop::Tmainform form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto* actionNew = form.findChild<QAction*>(QStringLiteral("actionNew"));
  QVERIFY(actionNew);
  QVERIFY(actionNew->isEnabled());

  // File > New runs the wizard modally; it is walked from inside its own event loop.
  bool walked = false;
  // The single shot fires once the event loop runs, which is inside the wizard's modal loop
  // started by trigger. If no wizard exists yet, walked stays false.
  QTimer::singleShot(0, &form, [&] {
    auto* wizard = form.findChild<TLanguageExtensionWizardForm*>();
    if (!wizard) return;
    FillFromAnswers(*wizard, answers);
    if (!QTest::currentTestFailed()) FinishInto(*wizard, written);
    walked = !QTest::currentTestFailed();
    // Whatever failed, the modal wizard must not keep the test waiting.
    if (wizard->isVisible()) wizard->reject();
  });
  // trigger returns only after the wizard has closed.
  actionNew->trigger();
  QVERIFY(walked);
  QVERIFY(QFile::exists(written));
  // The main window is expected to open the file just written and show Spanish as its language.
  QCOMPARE(form.FileName(), written);
  QVERIFY(form.MainPanelShown());
  QCOMPARE(form.LanguageCombo()->currentText(), QStringLiteral("Spanish"));
}

QTEST_MAIN(LanguageExtensionWizardTest)
#include "language_extension_wizard_test.moc"
