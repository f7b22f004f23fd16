#pragma once
// `TWordExtras`, the "Extra Info" pane beside the conjugation page: five tabs of HTML about the
// word shown (extra information, translations, synonyms, antonyms, glossaries), asked from the
// conjugation view 100 ms after a word is announced, and under them `TWordInfoFrame`, the strip
// "Information in the web" that asks the program's web service whether it has a page about the
// word. Without a web service set the strip is hidden and nothing is sent.

#include <QLabel>
#include <QWidget>
#include <array>
#include <string>

#include "desktop/word_extras.h"

class QTimer;
class QToolButton;

namespace flexel::desktop {

class Tbrowserframe;

class TWordInfoFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TWordInfoFrame(QWidget* parent);

  // webService: the "webservice" setting; empty hides the strip. onlineOptions: the
  // "onlineoptions" setting.
  void SetService(const std::string& webService, bool onlineOptions);
  void SetWord(const std::string& code, const std::string& word);
  void OvcURL1LinkClick();

  [[nodiscard]] QLabel* OvcURL1() const noexcept { return m_label; }
  [[nodiscard]] const QString& InfoURL() const noexcept { return m_infoUrl; }

 signals:
  void AnswerShown();

 private:
  QLabel* m_label;
  QString m_infoUrl;
  QString m_infoWord;
  std::string m_webService;
  bool m_onlineOptions = true;
  int m_generation = 0;
};

class TWordExtras : public QWidget {
  Q_OBJECT
 public:
  TWordExtras(int browserType, const std::string& htmlDir, QWidget* parent);

  void RequestExtras(const std::string& code, const std::string& word);
  void SetTexts(const std::array<std::string, kExtraTabs>& texts);
  void JvNavPaneToolPanel1ButtonClick(int index);
  void JvNavPaneToolPanel1Close();
  void Timer1Timer();

  [[nodiscard]] int Tab() const noexcept { return m_tab; }
  [[nodiscard]] const std::string& PageFile() const noexcept { return m_pageFile; }
  [[nodiscard]] QToolButton* Button(int index) const {
    return m_buttons[static_cast<std::size_t>(index)];
  }
  [[nodiscard]] Tbrowserframe* Browser() const noexcept { return m_browser; }
  [[nodiscard]] TWordInfoFrame* WordInfoFrame1() const noexcept { return m_info; }
  [[nodiscard]] QTimer* Timer1() const noexcept { return m_timer; }

 signals:
  // The pane needs the texts of (code, word); the owner answers with SetTexts.
  void OnNeedExtras(const QString& code, const QString& word);
  void Closed();

 private:
  void ShowTab();

  std::string m_pageFile;
  int m_tab = 0;
  std::array<std::string, kExtraTabs> m_texts;
  ExtrasRequest m_request;
  std::array<QToolButton*, kExtraTabs> m_buttons{};
  Tbrowserframe* m_browser;
  TWordInfoFrame* m_info;
  QTimer* m_timer;
};

}  // namespace flexel::desktop
