/*
 * Checks the plain-text reports used for support: the operating system line, the technical report
 * with its sections, the fatal error text, the error report page template, and TCOMFinder's search
 * of the class registry. Reports use CRLF line ends and tab indents. The finder case runs inside a
 * registry fixture that the test fills itself.
 */
#include "desktop/technical_report.h"

#include <gtest/gtest.h>

#include "desktop/com_finder.h"
#include "tests/desktop/desktop_fixture.h"

namespace flexel::desktop {
namespace {

TEST(OSDescription, NamesDistributionKernelAndMachine) {
  // PRETTY_NAME is used when present; otherwise NAME and VERSION are joined, and empty os-release
  // text gives the unknown label. Kernel name, release and machine follow in each case.
  EXPECT_EQ(OSDescriptionFrom("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                              "(bookworm)\"\n",
                              "Linux", "6.1.0-13-amd64", "x86_64"),
            "Debian GNU/Linux 12 (bookworm), kernel Linux 6.1.0-13-amd64, x86_64");
  EXPECT_EQ(OSDescriptionFrom("NAME=Alpine\nVERSION=3.19\n", "Linux", "6.6", "aarch64"),
            "Alpine 3.19, kernel Linux 6.6, aarch64");
  EXPECT_EQ(OSDescriptionFrom("", "Linux", "6.6", "x86_64"),
            "Unknown operating system, kernel Linux 6.6, x86_64");
  // The live call is checked only for its shape, since its content depends on the host.
  EXPECT_NE(OSDescription().find(", kernel "), std::string::npos);
}

TEST(TechnicalReport, LinesInOrder) {
  TFlexelLanguage language;
  language.SilCode = "spa";
  language.Name = "Spanish";
  language.EngineProgID = "lexoro5xml.languages";
  language.ExtensionFileName = "/d/spanish.xml";
  TechnicalReportInput input;
  input.webEngine = true;
  input.osDescription = "Debian, kernel Linux 6.1, x86_64";
  input.engineReport = "\tLexoro5xml.Languages; OK.\r\n\t\t/lib/lexoro5xml.so";
  input.dllCopyrights = DllCopyrights({{"lexoro5xml.so", "Languages Collection Object"}});
  input.language = &language;
  EXPECT_EQ(TechnicalReport(input),
            "Versions:\r\n"
            "\tFreeFlexel v. 0.1.0.0, copyright the Flexel developers; \r\n"
            "Operating system:\r\n"
            "\tDebian, kernel Linux 6.1, x86_64\r\n"
            "Page producer: Qt WebEngine.\r\n"
            "Additional COM object information\r\n"
            "\tLexoro5xml.Languages; OK.\r\n\t\t/lib/lexoro5xml.so\r\n"
            "Active language:\r\n"
            "\tspa (Spanish): lexoro5xml.languages[/d/spanish.xml] \r\n"
            "DLL-file copyrights\r\n\tlexoro5xml.so : Languages Collection Object\r\n");
  input.webEngine = false;
  // Without the web engine, the page producer line names the internal viewer.
  EXPECT_NE(TechnicalReport(input).find("\r\nPage producer: [Internal].\r\n"), std::string::npos);
  EXPECT_EQ(DllCopyrights({}), "DLL-file copyrights\r\n");
}

TEST(ErrorReport, FatalTextAndPage) {
  EXPECT_EQ(FatalErrorText("no tense", 2001), "Fatal error in Flexel: no tense\r\nError code: #2001");
  // The first marker takes the text as HTML: CRLF becomes <br>, a tab becomes two non-breaking
  // spaces, double quotes turn single and angle brackets are escaped. The second marker keeps CRLF
  // and tab for an attribute value. Code 0 leaves the code empty, and with no web service its
  // marker is empty and the send note explains why.
  const std::string page = ErrorReportPage(
      "<p>#TECHNICAL1</p><input value=\"#TECHNICAL2\"><input value=\"#ERRORCODE\">"
      "<form action=\"#WEBSERVICE/x\">#SENDNOTE",
      "Line \"one\"\r\n\tA<b>", "broken", 0, "");
  EXPECT_EQ(page,
            "<p>Error message: broken.<br>Line 'one'<br>&nbsp;&nbsp;A&lt;b&gt;</p>"
            "<input value=\"Error message: broken.\r\nLine 'one'\r\n\tA&lt;b&gt;\">"
            "<input value=\"\"><form action=\"/x\">No web service is set (setting "
            "\"webservice\"), so this form cannot be sent; copy the information above into a "
            "message instead.<br>");
  // With a service set, the note is empty and the service's trailing slash is dropped.
  EXPECT_EQ(ErrorReportPage("#ERRORCODE #WEBSERVICE #SENDNOTE", "", "", 2002, "http://h/"),
            "2002 http://h ");
}

using COMFinderTest = RegistryFolderTest;

// The pattern matches both lexoro keys whatever their case, but not Other.Thing. An index past the
// end gives empty strings, and a ProgID with no Clsid key has no server path. Each report entry
// says Failure because the server file is absent, followed by its path lines even when they are
// empty.
TEST_F(COMFinderTest, FindsProgIDsWithoutRegardToCaseAndReportsEach) {
  registry::UpdateHive(registry::Hive::kClassesRoot, [](registry::Key& root) {
    root.Create("Lexoro5xml.Languages/Clsid").SetDefault("{11111111-1111-1111-1111-111111111111}");
    registry::Key& server =
        root.Create("CLSID/{11111111-1111-1111-1111-111111111111}/InprocServer32");
    server.SetDefault("/nowhere/lexoro5xml.so");
    server.SetString("CodeBase", "file:///nowhere");
    root.Create("CLSID/{11111111-1111-1111-1111-111111111111}/Version").SetDefault("1.0");
    root.Create("CLSID/{11111111-1111-1111-1111-111111111111}").SetDefault("Languages Object");
    root.Create("LEXOROvlx.languages");  // no clsid key
    root.Create("Other.Thing");
  });
  const TCOMFinder finder("lexoro.*.languages");
  ASSERT_EQ(finder.Count(), 2);
  EXPECT_EQ(finder.ProgID(0), "Lexoro5xml.Languages");
  EXPECT_EQ(finder.ProgID(1), "LEXOROvlx.languages");
  EXPECT_EQ(finder.ProgID(2), "");
  EXPECT_EQ(finder.ServerPath(0), "/nowhere/lexoro5xml.so\r\n\t\tfile:///nowhere");
  EXPECT_EQ(finder.ServerPath(1), "");
  EXPECT_EQ(finder.ClassDescription(0), "Languages Object, version 1.0");
  EXPECT_FALSE(finder.TryCreate(0));  // the plug-in does not exist
  EXPECT_EQ(finder.Report(),
            "\tLexoro5xml.Languages; Failure.\r\n\t\t/nowhere/lexoro5xml.so\r\n\t\tfile:///nowhere"
            "\r\n\tLEXOROvlx.languages; Failure.\r\n\t\t");
  EXPECT_EQ(TCOMFinder("nothing.matches").Report(), "");
}

}  // namespace
}  // namespace flexel::desktop
