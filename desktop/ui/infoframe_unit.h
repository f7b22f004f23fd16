#pragma once
// `TInfoFrame`, the "Info" tab: one page about the selected language (code, classification,
// summary, speakers, the extension's own text, countries, books), rebuilt when the engine,
// file or language code changes and shown in its page view.

#include <QWidget>
#include <string>

namespace flexel::desktop {

class Tbrowserframe;
struct TFlexelLanguage;

class TInfoFrame : public QWidget {
  Q_OBJECT
 public:
  // language and the two texts are the main window's; they outlive the frame.
  TInfoFrame(const TFlexelLanguage& language, int browserType, std::string htmlDir,
             std::string webService, QWidget* parent);

  void SetPageFile(const std::string& path) { m_pageFile = path; }
  void ShowLanguage(const std::string& progId, const std::string& fileName,
                    const std::string& code);

  [[nodiscard]] const std::string& PageFile() const noexcept { return m_pageFile; }
  [[nodiscard]] Tbrowserframe* browserframe1() const noexcept { return m_browser; }
  // How many times a page was written (the same language twice writes once).
  [[nodiscard]] int PagesWritten() const noexcept { return m_pagesWritten; }

 private:
  const TFlexelLanguage& m_language;
  std::string m_htmlDir;
  std::string m_webService;
  std::string m_pageFile;
  std::string m_shownProgId;
  std::string m_shownFileName;
  std::string m_shownSilCode;
  bool m_shownAny = false;
  int m_pagesWritten = 0;
  Tbrowserframe* m_browser;
};

}  // namespace flexel::desktop
