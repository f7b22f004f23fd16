/*
 * Builds and shows the info page for the selected language. ShowLanguage writes an HTML page into
 * the HTML folder from the language's automation object and points the embedded page view at that
 * file. The last engine, file and code shown are remembered, so a repeat call with the same three
 * values writes nothing.
 */
#include "desktop/ui/infoframe_unit.h"

#include <QVBoxLayout>

#include "desktop/flexel_language.h"
#include "desktop/info_page.h"
#include "desktop/page_text.h"
#include "desktop/ui/browserframe.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

TInfoFrame::TInfoFrame(const TFlexelLanguage& language, int browserType, std::string htmlDir,
                       std::string webService, QWidget* parent)
    : QWidget(parent),
      m_language(language),
      m_htmlDir(std::move(htmlDir)),
      m_webService(std::move(webService)),
      m_pageFile(m_htmlDir + "info.html"),
      m_browser(new Tbrowserframe(browserType, this)) {
  setObjectName(QStringLiteral("InfoFrame"));
  m_browser->setObjectName(QStringLiteral("InfoBrowser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
}

void TInfoFrame::ShowLanguage(const std::string& progId, const std::string& fileName,
                              const std::string& code) {
  if (m_shownAny && progId == m_shownProgId && fileName == m_shownFileName &&
      code == m_shownSilCode) {
    return;
  }
  m_shownAny = true;
  m_shownProgId = progId;
  m_shownFileName = fileName;
  m_shownSilCode = code;
  // A content level below 1 shows the fixed no-info page instead of any language data, and still
  // counts as a written page.
  if (m_language.ContentLevel < 1) {
    file::WriteFileWhole(m_pageFile, std::string(kNoInfoPage) + std::string(kCrLf), false);
    ++m_pagesWritten;
    m_browser->ShowFile(QString::fromStdString(m_pageFile));
    return;
  }
  // With no language selected, nothing is written and the previous page stays on screen.
  if (m_language.LanguageIndex == -1) return;
  try {
    const automation::Dispatch language = m_language.SelectedLanguage();
    InfoPageInput input;
    input.name = m_language.Name;
    input.silCode = m_language.SilCode;
    // A language without a readable "family" gets an empty classification instead of losing the
    // whole page.
    try {
      input.classification = language.Get("family").ToString();
    } catch (const Error&) {
      input.classification.clear();
    }
    input.flagTag = WriteFlag(language, m_htmlDir);
    input.webService = m_webService;
    file::WriteFileWhole(m_pageFile, InfoPageText(language, input), false);
    ++m_pagesWritten;
    m_browser->ShowFile(QString::fromStdString(m_pageFile));
  } catch (const Error&) {
    // The page stays as it was; the same language is not built again until another was shown.
  }
}

}  // namespace flexel::desktop
