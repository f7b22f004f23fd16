/*
 * Checks the word extras tabs: placeholder and filled pages, which tab buttons are enabled,
 * service addresses and captions, and ExtrasRequest's rule against asking twice.
 */
#include "desktop/word_extras.h"

#include <gtest/gtest.h>

namespace flexel::desktop {
namespace {

TEST(WordExtras, EmptyTabPagesAndFilledTab) {
  // Empty text gives a placeholder page for each tab; filled text sits between the shared head and
  // the closing tags.
  EXPECT_EQ(ExtrasPageText(2, ""),
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=UTF-8\"><link rel=\"stylesheet\" href=\"style.css\"><title>Select "
            "word</title></head>\r\n<body><p>No synonyms available.</p></body></html>\r\n");
  EXPECT_NE(
      ExtrasPageText(4, "").find("<a href=\"$Action13\">Translation-&gt;Manage Glossaries</a>"),
      std::string::npos);
  EXPECT_EQ(ExtrasPageText(1, "<p>x</p>"),
            std::string(kExtrasHead) + "\r\n<p>x</p>\r\n</body></html>\r\n");
}

TEST(WordExtras, ButtonsFollowTheTextsGlossariesAlways) {
  // A tab is enabled when its text is not empty, and the fifth is enabled even with empty text.
  const auto enabled = EnabledTabs({"info", "to speak", "", "", ""});
  EXPECT_EQ(enabled, (std::array<bool, 5>{true, true, false, false, true}));
}

TEST(WordExtras, AddressesRepliesAndCaptions) {
  EXPECT_EQ(WordPageAddress("https://s", "ES", "año de"),
            "https://s/windowsflexel/v7/index.php?language=ES&verb=a%C3%B1o%20de");
  EXPECT_EQ(WordQueryAddress("https://s", "ES", "a&b"),
            "https://s/windowsflexel/v7/moreinfo7.0.php?language=ES&verb=a%26b");
  // Unlike ReplyHasInformation, empty text counts as available here; only the NOINFO mark inside
  // it does not.
  EXPECT_TRUE(InformationAvailable(""));
  EXPECT_FALSE(InformationAvailable("<html>Flexel:NOINFO</html>"));
  EXPECT_EQ(WordInfoCaption(false, "u", "<x>"), "No info for '&lt;x&gt;' ");
  EXPECT_EQ(WordInfoCaption(true, "https://s/a?b=1&c=2", "hablar"),
            "More info of <a href=\"https://s/a?b=1&amp;c=2\">'hablar'</a> ");
}

TEST(WordExtras, SameWordTwiceIsAskedOnce) {
  // Request answers true only when the language or the word differs from the last request.
  ExtrasRequest request;
  EXPECT_TRUE(request.Request("ES", "hablar"));
  EXPECT_FALSE(request.Request("ES", "hablar"));
  EXPECT_TRUE(request.Request("PT", "hablar"));
  EXPECT_TRUE(request.Request("PT", "falar"));
  EXPECT_EQ(request.Word(), "falar");
}

}  // namespace
}  // namespace flexel::desktop
