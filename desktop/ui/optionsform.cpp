/*
 * Builds the options dialog for the eight font texts and the window geometry. Each row's button
 * reads the row's text with FontFromText and asks ChooseFont for a font and colour. The answer
 * goes back into that row, or into every row for "set all". On OK the texts and the geometry go
 * into a copy of the settings, and only a successful SaveSettings updates m_settings and closes
 * the dialog.
 */
#include "desktop/ui/optionsform.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/core/error.h"
#include "ui_optionsform.h"

namespace flexel::desktop {

QFont ToQFont(const TFontSpec& font) {
  QFont result(QString::fromStdString(font.Name));
  // A size of 0 or less becomes 10 points.
  result.setPointSize(font.Size > 0 ? font.Size : 10);
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  result.setStrikeOut(font.Strikeout);
  return result;
}

TFontSpec FromQFont(const QFont& font, std::uint32_t color) {
  TFontSpec spec;
  spec.Name = font.family().toStdString();
  // pointSize is -1 for a font sized in pixels; that is stored as 10.
  spec.Size = font.pointSize() > 0 ? font.pointSize() : 10;
  spec.Bold = font.bold();
  spec.Italic = font.italic();
  spec.Underline = font.underline();
  spec.Strikeout = font.strikeOut();
  spec.Color = color;
  return spec;
}

TOptionsForm::TOptionsForm(TFlexelSettings& settings, const TFlexelLanguage& language,
                           QWidget* mainWindow)
    : QDialog(mainWindow),
      m_ui(std::make_unique<Ui::TOptionsForm>()),
      m_settings(settings),
      m_language(language),
      m_mainWindow(mainWindow) {
  m_ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Rows are found by object name, FontText1 to FontText8 and FontButton1 to FontButton8, so the
  // form must have all eight of each.
  for (int n = 1; n <= 8; ++n) {
    connect(FontButton(n), &QPushButton::clicked, this, [this, n] { TntButton1Click(n); });
  }
  connect(m_ui->SetAllFontsButton, &QPushButton::clicked, this, &TOptionsForm::TntBitBtn3Click);
  connect(m_ui->ButtonBox, &QDialogButtonBox::accepted, this, &TOptionsForm::TntBitBtn1Click);
  FormCreate();
}

TOptionsForm::~TOptionsForm() = default;

QLineEdit* TOptionsForm::FontText(int n) const {
  return findChild<QLineEdit*>(QStringLiteral("FontText%1").arg(n));
}

QPushButton* TOptionsForm::FontButton(int n) const {
  return findChild<QPushButton*>(QStringLiteral("FontButton%1").arg(n));
}

void TOptionsForm::FormCreate() {
  for (int n = 1; n <= 8; ++n) {
    FontText(n)->setText(QString::fromStdString(m_settings.Fonts[static_cast<std::size_t>(n - 1)]));
  }
}

TFontSpec TOptionsForm::RowFont(int n) const {
  TFontSpec font;
  try {
    // Text that FontFromText rejects falls back to the default settings' text for the same row.
    FontFromText(FontText(n)->text().toStdString(), &font);
  } catch (const Error&) {
    // A stored text that cannot be read starts the dialog from that font's default.
    FontFromText(TFlexelSettings().Fonts[static_cast<std::size_t>(n - 1)], &font);
  }
  return font;
}

std::optional<TFontSpec> TOptionsForm::ChooseFont(const TFontSpec& start) {
  // A chooser set in m_chooser takes the place of both dialogs.
  if (m_chooser) return m_chooser(start);
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, ToQFont(start), this, tr("Font"));
  if (!ok) return std::nullopt;
  // The colour is stored with red in the low byte, then green, then blue: 0x563412 reads as red
  // 0x12, green 0x34, blue 0x56.
  const QColor startColor(static_cast<int>(start.Color & 0xFF),
                          static_cast<int>((start.Color >> 8) & 0xFF),
                          static_cast<int>((start.Color >> 16) & 0xFF));
  const QColor color = QColorDialog::getColor(startColor, this, tr("Font colour"));
  // Cancelling only the colour dialog keeps the starting colour, and the chosen font still
  // applies.
  const QColor chosen = color.isValid() ? color : startColor;
  const auto value = static_cast<std::uint32_t>(chosen.red()) |
                     (static_cast<std::uint32_t>(chosen.green()) << 8) |
                     (static_cast<std::uint32_t>(chosen.blue()) << 16);
  return FromQFont(font, value);
}

void TOptionsForm::TntButton1Click(int n) {
  if (const auto font = ChooseFont(RowFont(n))) {
    FontText(n)->setText(QString::fromStdString(FontToText(*font)));
  }
}

void TOptionsForm::TntBitBtn3Click() {
  // Starts from row 1's font and writes the one result into all eight rows.
  if (const auto font = ChooseFont(RowFont(1))) {
    const QString text = QString::fromStdString(FontToText(*font));
    for (int n = 1; n <= 8; ++n) FontText(n)->setText(text);
  }
}

void TOptionsForm::TntBitBtn1Click() {
  // The changes go into a copy, so a failed save leaves m_settings as it was and the dialog open.
  TFlexelSettings changed = m_settings;
  for (int n = 1; n <= 8; ++n) {
    changed.Fonts[static_cast<std::size_t>(n - 1)] = FontText(n)->text().toStdString();
  }
  if (m_ui->SaveWindowCheck->isChecked() && m_mainWindow != nullptr) {
    // geometry() leaves out the window frame, and it is read only when the box is checked.
    const QRect frame = m_mainWindow->geometry();
    changed.WindowWidth = frame.width();
    changed.WindowHeight = frame.height();
    changed.WindowLeft = frame.x();
    changed.WindowTop = frame.y();
  }
  try {
    SaveSettings(changed, m_language);
  } catch (const std::exception& error) {
    QMessageBox::critical(this, windowTitle(),
                          tr("The settings could not be saved: %1").arg(QString::fromUtf8(error.what())));
    return;
  }
  m_settings = std::move(changed);
  accept();
}

}  // namespace flexel::desktop
