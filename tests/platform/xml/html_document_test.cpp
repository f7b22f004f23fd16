/*
 * Exercises HtmlDocument by walking a parsed page through HtmlNode's Next and FirstChild links.
 * The tests check three things: element names match regardless of case, parsing adds no elements
 * the page lacks, and InnerHtml writes a node's children back with their line breaks and escapes
 * intact. A default HtmlNode stands for no node, and every query on it answers false or empty.
 */
#include "platform/xml/html_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flexel::xml {
namespace {

// Element names and texts of the page in document order; texts in quotes.
std::vector<std::string> Walk(HtmlNode node) {
  std::vector<std::string> out;
  for (; node; node = node.Next()) {
    if (node.IsText()) out.push_back("\"" + std::string(node.Text()) + "\"");
    if (node.IsElement()) {
      // Only these names are recorded, but every element's children are walked whatever its name.
      for (const char* name : {"p", "b", "table", "td", "tr", "body", "html"})
        if (node.NameIs(name)) out.push_back(name);
      for (const std::string& inner : Walk(node.FirstChild())) out.push_back(inner);
    }
  }
  return out;
}

TEST(HtmlDocument, WalksElementsAndTextsWithoutAddingAny) {
  const HtmlDocument doc =
      HtmlDocument::Parse("<P>one <B>two</B></P><!-- note --><table><tr><TD>\xC3\xA9</td></tr>");
  // Walk would record html and body if they were present, so their absence shows none were added;
  // the comment contributes nothing, and the non-ASCII bytes come back unchanged.
  EXPECT_EQ(Walk(doc.First()), (std::vector<std::string>{"p", "\"one \"", "b", "\"two\"",
                                                         "table", "tr", "td", "\"\xC3\xA9\""}));
}

TEST(HtmlDocument, InnerHtmlKeepsThePagesLineBreaks) {
  const HtmlDocument doc =
      HtmlDocument::Parse("<html><body><p>a</p>\n<table><tr><td>x&amp;y</td></tr></table></body></html>");
  HtmlNode html = doc.First();
  while (html && !html.IsElement()) html = html.Next();
  ASSERT_TRUE(html.NameIs("html"));
  HtmlNode body = html.FirstChild();
  while (body && !body.IsElement()) body = body.Next();
  // The page wrote body in lower case, so NameIs matches without regard to case.
  ASSERT_TRUE(body.NameIs("BODY"));
  EXPECT_EQ(doc.InnerHtml(body), "<p>a</p>\n<table><tr><td>x&amp;y</td></tr></table>");
  // A null node gives an empty string rather than failing.
  EXPECT_EQ(doc.InnerHtml(HtmlNode()), "");
}

TEST(HtmlDocument, EmptyTextAndNullNodesGiveNothing) {
  const HtmlDocument empty = HtmlDocument::Parse("");
  EXPECT_FALSE(empty.First());
  const HtmlNode none;
  EXPECT_FALSE(none.IsElement());
  EXPECT_FALSE(none.IsText());
  // Even an empty name does not match a null node.
  EXPECT_FALSE(none.NameIs(""));
  EXPECT_EQ(none.Text(), "");
  EXPECT_FALSE(none.FirstChild());
  EXPECT_FALSE(none.Next());
}

}  // namespace
}  // namespace flexel::xml
