/*
 * Checks how links from the HTML pages are routed. RouteNavigation looks at an address, the
 * current page and the page folder, and decides whether the view keeps navigating, the link goes
 * to the program, or it opens outside. ProcessLink splits a program link into a help topic, a word
 * lookup or another link. DecodeUrl undoes %XX and + escapes, and LimitLinkLines caps how many
 * lines stay links.
 */
#include "desktop/link_routing.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

constexpr const char* kPage = "/home/ana/.local/share/freeflexel/html/verb.html";
constexpr const char* kFolder = "/home/ana/.local/share/freeflexel/html/";

// One routing case; target is empty whenever the action is kNavigate.
struct RouteCase {
  const char* name;
  const char* address;
  NavigationDecision::Action action;
  const char* target;
};

class RouteNavigationTable : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteNavigationTable, Decides) {
  const NavigationDecision decision = RouteNavigation(GetParam().address, kPage, kFolder);
  EXPECT_EQ(decision.action, GetParam().action);
  EXPECT_EQ(decision.target, GetParam().target);
}

using A = NavigationDecision::Action;
// The page itself keeps navigating, compared in any case and with or without an anchor. A file
// beside it is passed on by its decoded name. A page query with verb, plus silcode upper-cased in
// braces, becomes a flexel: link, but a query with neither field keeps navigating. Web, mail and
// news schemes open outside, and help or unknown schemes go to the program unchanged.
INSTANTIATE_TEST_SUITE_P(
    Links, RouteNavigationTable,
    testing::Values(
        RouteCase{"ThePageItself", "file:///home/ana/.local/share/freeflexel/html/verb.html",
                  A::kNavigate, ""},
        RouteCase{"ThePageInOtherCase", "file:///HOME/ANA/.local/share/freeflexel/html/VERB.HTML",
                  A::kNavigate, ""},
        RouteCase{"AnAnchor", "file:///home/ana/.local/share/freeflexel/html/verb.html#present",
                  A::kNavigate, ""},
        RouteCase{"AFileBesideThePage", "file:///home/ana/.local/share/freeflexel/html/hablar",
                  A::kLink, "hablar"},
        RouteCase{"EscapesDecoded", "file:///home/ana/.local/share/freeflexel/html/ir%20a+casa",
                  A::kLink, "ir a casa"},
        RouteCase{"QueryWithCodeAndVerb",
                  "file:///home/ana/.local/share/freeflexel/html/verb.html?silcode=spa&verb=hablar",
                  A::kLink, "flexel:{SPA}hablar"},
        RouteCase{"QueryWithVerbOnly", "?verb=tener", A::kLink, "flexel:tener"},
        RouteCase{"QueryWithoutFields", "?x=1", A::kNavigate, ""},
        RouteCase{"HelpLink", "help:2001", A::kLink, "help:2001"},
        RouteCase{"WebLink", "http://example.org/a", A::kExternal, "http://example.org/a"},
        RouteCase{"MailLink", "MAILTO:ana@example.org", A::kExternal, "MAILTO:ana@example.org"},
        RouteCase{"NewsLink", "news:comp.lang", A::kExternal, "news:comp.lang"},
        RouteCase{"SecureWebLink", "https://example.org", A::kExternal, "https://example.org"},
        RouteCase{"OtherSchemeGoesToTheOwner", "ssh://host", A::kLink, "ssh://host"}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// help: is matched in any case and needs a numeric topic; flexel: needs a word after the optional
// {code}, an unclosed brace is refused, and anything else is kOther with the link kept.
TEST(ProcessLink, Routes) {
  const LinkTarget help = ProcessLink("HeLp:2001");
  EXPECT_EQ(help.kind, LinkTarget::Kind::kHelp);
  EXPECT_EQ(help.helpTopic, 2001);
  EXPECT_EQ(ProcessLink("help:abc").kind, LinkTarget::Kind::kNone);

  const LinkTarget word = ProcessLink("flexel:{SPA}hablar");
  EXPECT_EQ(word.kind, LinkTarget::Kind::kWord);
  EXPECT_EQ(word.code, "SPA");
  EXPECT_EQ(word.word, "hablar");
  const LinkTarget bare = ProcessLink("FLEXEL:comer");
  EXPECT_EQ(bare.kind, LinkTarget::Kind::kWord);
  EXPECT_EQ(bare.code, "");
  EXPECT_EQ(bare.word, "comer");
  EXPECT_EQ(ProcessLink("flexel:{SPAhablar").kind, LinkTarget::Kind::kNone);
  EXPECT_EQ(ProcessLink("flexel:{SPA}").kind, LinkTarget::Kind::kNone);

  const LinkTarget other = ProcessLink("hablar");
  EXPECT_EQ(other.kind, LinkTarget::Kind::kOther);
  EXPECT_EQ(other.link, "hablar");
}

// %% gives one %, + gives a space, and decoded bytes are not checked as text. Error positions are
// one-based and point at the %: in ab%4 it is position 3, in x%G1 position 2.
TEST(DecodeUrl, EscapesAndErrors) {
  EXPECT_EQ(DecodeUrl("a%41b%%c+d"), "aAb%c d");
  EXPECT_EQ(DecodeUrl("%C3%B1"), "\xc3\xb1");
  EXPECT_THROW_MSG((void)DecodeUrl("ab%4"), Error,
                   "Error decoding URL style (%XX) encoded string at position 3");
  EXPECT_THROW_MSG((void)DecodeUrl("x%G1"), Error,
                   "Invalid URL encoded character (G1) at position 2");
}

// Lines w1 to w100 stay links, with the leading non-link line at index 0. From w101 on, each link
// becomes its text followed by a comma and space, and the line count stays 151.
TEST(LimitLinkLines, LinksAfterTheFirstHundredBecomeText) {
  std::vector<std::string> lines = {"<p>Words</p>"};
  for (int i = 1; i <= 150; ++i) {
    lines.push_back("<a href=\"w" + std::to_string(i) + "\">w" + std::to_string(i) + "</a>");
  }
  const auto limited = LimitLinkLines(lines);
  ASSERT_EQ(limited.size(), 151u);
  EXPECT_EQ(limited[0], "<p>Words</p>");
  EXPECT_EQ(limited[100], "<a href=\"w100\">w100</a>");
  EXPECT_EQ(limited[101], "w101, ");
  EXPECT_EQ(limited[150], "w150, ");
}

}  // namespace
}  // namespace flexel::desktop
