/*
 * Implements the HTML view over libxml2. Parse hands the text to htmlReadMemory and keeps the
 * resulting xmlDoc in the document's Impl. HtmlNode wraps raw xmlNode pointers into that tree
 * without owning them. FirstChild and Next follow libxml2's child and sibling links, and each node
 * accessor checks for a null node first, so walking past the end yields a null HtmlNode. InnerHtml
 * serialises the children of an element into one libxml2 output buffer and copies its bytes out,
 * and the deleter structs free the document and that buffer through libxml2's own functions.
 */
#include "platform/xml/html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <climits>

#include "platform/core/error.h"

namespace flexel::xml {
namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const noexcept { xmlFreeDoc(doc); }
};

struct OutputFree {
  void operator()(xmlOutputBuffer* output) const noexcept { xmlOutputBufferClose(output); }
};

// HtmlNode stores a void* so libxml2 types stay out of the header; each accessor casts it back
// here.
xmlNode* AsNode(void* node) noexcept { return static_cast<xmlNode*>(node); }

}  // namespace

struct HtmlDocument::Impl {
  std::unique_ptr<xmlDoc, DocFree> doc;
};

bool HtmlNode::IsElement() const noexcept {
  return m_node != nullptr && AsNode(m_node)->type == XML_ELEMENT_NODE;
}

bool HtmlNode::IsText() const noexcept {
  return m_node != nullptr &&
         (AsNode(m_node)->type == XML_TEXT_NODE || AsNode(m_node)->type == XML_CDATA_SECTION_NODE);
}

bool HtmlNode::NameIs(std::string_view name) const noexcept {
  if (!IsElement() || AsNode(m_node)->name == nullptr) return false;
  const std::string_view own(reinterpret_cast<const char*>(AsNode(m_node)->name));
  if (own.size() != name.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Folds only ASCII A to Z, so NameIs("DIV") matches div, while bytes outside ASCII must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(own[i]) != lower(name[i])) return false;
  }
  return true;
}

std::string_view HtmlNode::Text() const noexcept {
  if (!IsText() || AsNode(m_node)->content == nullptr) return {};
  // The view points into the tree's own memory and lasts only as long as the document.
  return reinterpret_cast<const char*>(AsNode(m_node)->content);
}

HtmlNode HtmlNode::FirstChild() const noexcept {
  return HtmlNode(m_node != nullptr ? AsNode(m_node)->children : nullptr);
}

HtmlNode HtmlNode::Next() const noexcept {
  return HtmlNode(m_node != nullptr ? AsNode(m_node)->next : nullptr);
}

HtmlDocument::HtmlDocument() noexcept = default;
HtmlDocument::~HtmlDocument() = default;
HtmlDocument::HtmlDocument(HtmlDocument&& other) noexcept = default;
HtmlDocument& HtmlDocument::operator=(HtmlDocument&& other) noexcept = default;

HtmlDocument HtmlDocument::Parse(std::string_view html) {
  // htmlReadMemory takes an int length, and the cast below must not overflow it.
  if (html.size() > static_cast<std::size_t>(INT_MAX)) {
    throw Error("the page is too large to read (" + std::to_string(html.size()) + " bytes)");
  }
  HtmlDocument document;
  // Impl exists even when parsing fails; a null doc then makes First return a null node.
  document.m_impl = std::make_unique<Impl>();
  document.m_impl->doc.reset(htmlReadMemory(
      html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
      HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED));
  return document;
}

HtmlNode HtmlDocument::First() const noexcept {
  // The first top-level node can be a doctype or comment rather than an element.
  return HtmlNode(m_impl && m_impl->doc ? m_impl->doc->children : nullptr);
}

std::string HtmlDocument::InnerHtml(HtmlNode element) const {
  if (!m_impl || !m_impl->doc || !element) return {};
  // One buffer collects every child, so the result is their serialisations in document order.
  std::unique_ptr<xmlOutputBuffer, OutputFree> output(xmlAllocOutputBuffer(nullptr));
  if (!output) throw Error("out of memory while reading a page");
  for (xmlNode* child = AsNode(element.m_node)->children; child != nullptr; child = child->next) {
    // Format 0 adds no indentation or line breaks.
    htmlNodeDumpFormatOutput(output.get(), m_impl->doc.get(), child, "UTF-8", 0);
  }
  // Flushed so that everything written is in the buffer before its bytes are copied.
  xmlOutputBufferFlush(output.get());
  const xmlBuf* buffer = output->buffer;
  // Copied because the buffer is freed when output goes out of scope.
  return std::string(reinterpret_cast<const char*>(xmlBufContent(buffer)),
                     xmlBufUse(const_cast<xmlBuf*>(buffer)));
}

}  // namespace flexel::xml
