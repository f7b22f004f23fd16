/*
 * Turns engine-made HTML into plain text. HtmlTextBlocks splits a page into lines of collapsed
 * text and tables of trimmed cell texts, in document order. HtmlBodyContent cuts a full page down
 * to the inner HTML of its body. BlockCollector walks the parsed tree and gathers text into a
 * current line; block elements and tables end that line, and each table becomes its own block of
 * rows. Every recursive walk stops at kMaxDepth.
 */
#include "cli/html_text.h"

#include <algorithm>

#include "platform/xml/html_document.h"

namespace flexel::cli {

namespace {

// Deeper nesting than this is not descended: its text is left out rather than risking the
// stack on a hostile page.
constexpr int kMaxDepth = 200;

using xml::HtmlDocument;
using xml::HtmlNode;

// Elements whose content is never shown as text; their whole subtree is passed over.
bool IsSkipped(HtmlNode node) {
  return node.NameIs("head") || node.NameIs("script") || node.NameIs("style") ||
         node.NameIs("title");
}

// Containers such as li and tr count, as well as the br line break.
bool BreaksLine(HtmlNode node) {
  static const char* const kBlocks[] = {"p",  "div", "br", "h1", "h2", "h3", "h4",        "h5",
                                        "h6", "li",  "ul", "ol", "tr", "hr", "blockquote"};
  return std::any_of(std::begin(kBlocks), std::end(kBlocks),
                     [node](const char* name) { return node.NameIs(name); });
}

// Appends text with runs of blanks (no-break spaces included) made one blank.
void AppendCollapsed(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    // The bytes C2 A0 are the UTF-8 form of the no-break space; both are consumed as one blank.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      blank = true;
      ++i;
    }
    if (blank) {
      // A blank follows only non-blank text, so leading blanks are dropped and runs collapse
      // across calls, e.g. "a " then " b" gives "a b".
      if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    } else {
      out += static_cast<char>(c);
    }
  }
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  // An all-blank text gives the empty string.
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

void CollectText(HtmlNode node, std::string& out, int depth) {
  // Walks siblings and descends into children; the depth check covers both, so a sibling list at
  // kMaxDepth is skipped as a whole.
  for (; node && depth < kMaxDepth; node = node.Next()) {
    if (node.IsText()) {
      AppendCollapsed(out, node.Text());
    } else if (node.IsElement() && !IsSkipped(node)) {
      // Inside a single text, such as a cell, a block element becomes one blank rather than a new
      // line.
      if (BreaksLine(node) && !out.empty() && out.back() != ' ') {
        out += ' ';
      }
      CollectText(node.FirstChild(), out, depth + 1);
    }
  }
}

class BlockCollector {
 public:
  // Flushes the last open line after the walk, then moves the blocks out of the collector.
  std::vector<HtmlBlock> Take(HtmlNode root) {
    Walk(root, 0);
    EndLine();
    return std::move(m_blocks);
  }

 private:
  // Blank-only lines are dropped, so consecutive block elements add no empty blocks.
  void EndLine() {
    std::string line = Trimmed(std::move(m_line));
    m_line.clear();
    if (!line.empty()) {
      m_blocks.push_back(HtmlBlock{false, {}, std::move(line)});
    }
  }

  void Table(HtmlNode table, int depth) {
    // Text before the table becomes its own line first; a table without rows adds no block.
    EndLine();
    HtmlBlock block{true, {}, {}};
    Rows(table.FirstChild(), block.rows, depth + 1);
    if (!block.rows.empty()) {
      m_blocks.push_back(std::move(block));
    }
  }

  // Rows of a table, also inside thead, tbody and tfoot.
  void Rows(HtmlNode node, TextRows& rows, int depth) {
    for (; node && depth < kMaxDepth; node = node.Next()) {
      // Wrappers such as thead, tbody and tfoot are descended, but a table element met here is
      // not, so its rows do not join the outer table. Only td and th children of a row become
      // cells.
      if (node.NameIs("tr")) {
        std::vector<std::string> cells;
        for (HtmlNode cell = node.FirstChild(); cell; cell = cell.Next()) {
          if (cell.NameIs("td") || cell.NameIs("th")) {
            std::string text;
            // Cell text counts two levels deeper, for the row and the cell.
            CollectText(cell.FirstChild(), text, depth + 2);
            cells.push_back(Trimmed(std::move(text)));
          }
        }
        if (!cells.empty()) {
          rows.push_back(std::move(cells));
        }
      } else if (node.IsElement() && !node.NameIs("table")) {
        Rows(node.FirstChild(), rows, depth + 1);
      }
    }
  }

  void Walk(HtmlNode node, int depth) {
    for (; node && depth < kMaxDepth; node = node.Next()) {
      if (node.IsText()) {
        AppendCollapsed(m_line, node.Text());
        continue;
      }
      if (!node.IsElement() || IsSkipped(node)) {
        continue;
      }
      if (node.NameIs("table")) {
        Table(node, depth);
        continue;
      }
      // A block element ends the line before and after its content, so "a<p>b</p>c" gives three
      // lines.
      const bool breaks = BreaksLine(node);
      if (breaks) {
        EndLine();
      }
      Walk(node.FirstChild(), depth + 1);
      if (breaks) {
        EndLine();
      }
    }
  }

  std::vector<HtmlBlock> m_blocks;
  std::string m_line;
};

HtmlNode FindBody(HtmlNode node, int depth) {
  for (; node && depth < kMaxDepth; node = node.Next()) {
    if (node.NameIs("body")) {
      return node;
    }
    if (node.IsElement()) {
      if (const HtmlNode body = FindBody(node.FirstChild(), depth + 1)) {
        return body;
      }
    }
  }
  return {};
}

// A case-insensitive test for "<body" on the raw text, which lets a fragment without a body go
// back unparsed. ORing 0x20 lowers ASCII letters, so "<BODY" and "<Body" both match.
bool HasBodyTag(std::string_view html) {
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    const std::string_view tag = html.substr(at + 1, 4);
    if (tag.size() == 4 && (tag[0] | 0x20) == 'b' && (tag[1] | 0x20) == 'o' &&
        (tag[2] | 0x20) == 'd' && (tag[3] | 0x20) == 'y') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<HtmlBlock> HtmlTextBlocks(std::string_view html) {
  if (html.empty()) {
    return {};
  }
  // Empty input gives no blocks, without parsing.
  return BlockCollector().Take(HtmlDocument::Parse(html).First());
}

std::string HtmlBodyContent(std::string_view html) {
  if (!HasBodyTag(html)) {
    return std::string(html);
  }
  const HtmlDocument doc = HtmlDocument::Parse(html);
  const HtmlNode body = FindBody(doc.First(), 0);
  // If "body" appears in the text but no body element is found in the parsed tree, the input comes
  // back unchanged.
  if (!body) {
    return std::string(html);
  }
  return doc.InnerHtml(body);
}

}  // namespace flexel::cli
