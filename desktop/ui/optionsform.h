#pragma once
// `TOptionsForm`, the Options dialog: the eight fonts of the pages and lists as their stored
// texts, "Set all fonts...", and whether to keep the main window's size and place. OK writes
// every setting to the store; the style sheet follows the new fonts from the next start.

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/flexel_language.h"
#include "desktop/flexel_settings.h"
#include "desktop/font_text.h"

namespace Ui {
class TOptionsForm;
}

class QLineEdit;
class QPushButton;

namespace flexel::desktop {

[[nodiscard]] QFont ToQFont(const TFontSpec& font);
// The font with the colour given (QFont carries none).
[[nodiscard]] TFontSpec FromQFont(const QFont& font, std::uint32_t color);

class TOptionsForm : public QDialog {
  Q_OBJECT
 public:
  // Asks the user for a font starting from the one given; nullopt when cancelled.
  using FontChooser = std::function<std::optional<TFontSpec>(const TFontSpec& start)>;

  // mainWindow is the window whose geometry "Save Window size and position" stores.
  TOptionsForm(TFlexelSettings& settings, const TFlexelLanguage& language, QWidget* mainWindow);
  ~TOptionsForm() override;

  [[nodiscard]] QLineEdit* FontText(int n) const;     // n from 1 to 8
  [[nodiscard]] QPushButton* FontButton(int n) const;
  // Replaces the font and colour dialogs (tests).
  void SetFontChooser(FontChooser chooser) { m_chooser = std::move(chooser); }

 private:
  void FormCreate();
  void TntButton1Click(int n);
  void TntBitBtn3Click();
  void TntBitBtn1Click();
  [[nodiscard]] std::optional<TFontSpec> ChooseFont(const TFontSpec& start);
  [[nodiscard]] TFontSpec RowFont(int n) const;

  std::unique_ptr<Ui::TOptionsForm> m_ui;
  TFlexelSettings& m_settings;
  const TFlexelLanguage& m_language;
  QWidget* m_mainWindow;
  FontChooser m_chooser;
};

}  // namespace flexel::desktop
