// The Options dialog: rows show the stored fonts, "..." and "Set all fonts..." change rows, OK
// stores them (and the window's place), Cancel keeps everything, style.css waits for a restart.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "desktop/ui/mainform.h"
#include "desktop/ui/optionsform.h"
#include "tests/desktop_ui/ui_fixture.h"

namespace flexel::desktop {

// Checks the Options dialog over a fresh Tmainform, with a lambda given to SetFontChooser standing
// in for the font dialog. A click on a row's "..." button or on SetAllFontsButton therefore gets a
// font back without a user. init empties the data folder and saves default settings before every
// test, so each one starts from the stored defaults. OK writes the rows and the window's geometry
// into both the stored settings and the form, leaving style.css unchanged; Cancel changes neither.
class OptionsformTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test; saving defaults right after emptying the folder gives LoadSettings a
  // known file to compare against.
  void init() {
    testing::EmptyDataHome();
    SaveSettings(TFlexelSettings(), TFlexelLanguage());
  }

  // The geometry is set first so the stored WindowWidth and WindowLeft can be compared with it.
  // style.css is read before the dialog opens to show that OK leaves it byte for byte.
  void okStoresTheChosenFontsAndTheWindowButNotTheStyleSheet() {
    Tmainform form;
    form.setGeometry(40, 50, 900, 640);
    const QString style = QString::fromStdString(form.HtmlDir()) + QStringLiteral("style.css");
    QFile before(style);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray sheet = before.readAll();

    TOptionsForm options(form.CurrentSettings(), form.CurrentLanguage(), &form);
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options.FontText(2)->text(), QStringLiteral("\"Arial\", 10, [Bold], [clRed]"));
    TFontSpec chosen{"Noto Sans", 12, true, true, false, false, 0x0000FF};
    TFontSpec started;
    // The chooser records the font it was started from and returns the chosen one. Rows are
    // numbered from 1, so row 3 is stored as Fonts[2] and row 4 as Fonts[3].
    options.SetFontChooser([&chosen, &started](const TFontSpec& start) {
      started = start;
      return std::optional<TFontSpec>(chosen);
    });
    QTest::mouseClick(options.FontButton(3), Qt::LeftButton);
    QCOMPARE(started.Color, 0xFF0000u);  // the dialog started from row 3, clBlue
    QCOMPARE(options.FontText(3)->text(), QStringLiteral("\"Noto Sans\", 12, [Bold|Italic], [clRed]"));
    QCOMPARE(options.FontText(4)->text(), QStringLiteral("\"Arial\", 10, [], [clPurple]"));
    QTest::mouseClick(options.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QCOMPARE(options.result(), int(QDialog::Accepted));

    const TFlexelSettings stored = LoadSettings();
    QCOMPARE(stored.Fonts[2], std::string("\"Noto Sans\", 12, [Bold|Italic], [clRed]"));
    QCOMPARE(stored.Fonts[3], std::string("\"Arial\", 10, [], [clPurple]"));
    QCOMPARE(stored.WindowWidth, form.geometry().width());
    QCOMPARE(stored.WindowLeft, form.geometry().x());
    QCOMPARE(form.CurrentSettings().Fonts[2], stored.Fonts[2]);
    QFile after(style);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), sheet);
  }

  // Set all fonts puts the single chosen font into all eight rows. Cancel afterwards leaves both
  // the form's settings and the stored file at the default first font.
  void setAllFontsGivesEveryRowTheFontAndCancelKeepsTheSettings() {
    Tmainform form;
    TOptionsForm options(form.CurrentSettings(), form.CurrentLanguage(), &form);
    options.SetFontChooser([](const TFontSpec&) {
      return std::optional<TFontSpec>(TFontSpec{"Serif", 9, false, false, true, false, 0x008000});
    });
    QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("SetAllFontsButton")),
                      Qt::LeftButton);
    for (int n = 1; n <= 8; ++n) {
      QCOMPARE(options.FontText(n)->text(), QStringLiteral("\"Serif\", 9, [Underline], [clGreen]"));
    }
    options.findChild<QCheckBox*>(QStringLiteral("SaveWindowCheck"))->setChecked(false);
    QTest::mouseClick(options.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    QCOMPARE(form.CurrentSettings().Fonts[0], std::string("\"Arial\", 10, [], [clBlack]"));
    QCOMPARE(LoadSettings().Fonts[0], std::string("\"Arial\", 10, [], [clBlack]"));
  }

  // A row that does not parse still opens the chooser, started from that row's default font. An
  // empty optional counts as a cancel and leaves the row's text as it was.
  void anUnreadableRowStartsTheDialogFromItsDefault() {
    Tmainform form;
    // Set on the form before the dialog is built, so row 5 shows the unreadable text.
    form.CurrentSettings().Fonts[4] = "broken";
    TOptionsForm options(form.CurrentSettings(), form.CurrentLanguage(), &form);
    TFontSpec seen;
    options.SetFontChooser([&seen](const TFontSpec& start) {
      seen = start;
      return std::optional<TFontSpec>();
    });
    QTest::mouseClick(options.FontButton(5), Qt::LeftButton);
    QCOMPARE(seen.Color, 0x808080u);  // clGray, the default of font 5
    QCOMPARE(options.FontText(5)->text(), QStringLiteral("broken"));  // cancelled: unchanged
  }
};

}  // namespace flexel::desktop

QTEST_MAIN(flexel::desktop::OptionsformTest)
#include "optionsform_test.moc"
