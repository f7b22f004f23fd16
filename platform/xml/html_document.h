#pragma once
// A read-only view of an HTML page over libxml2's HTML parser, for reading pages rather than
// showing them: walk elements and texts, and write an element's content back as HTML. Parsing is
// lenient (a broken page still gives what can be read), never touches the network and adds no
// html, head or body elements the page does not have.

#include <memory>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace flexel::xml {

// A node of an open HTML document: an element, character data, or another kind (comments and
// the like), which has no name and no text. Valid while its HtmlDocument lives; a null node
// answers every question with "nothing".
class HtmlNode {
 public:
  HtmlNode() noexcept = default;

  [[nodiscard]] explicit operator bool() const noexcept { return m_node != nullptr; }
  [[nodiscard]] bool IsElement() const noexcept;
  // A text or CDATA node.
  [[nodiscard]] bool IsText() const noexcept;
  // An element of that name, ASCII letter case ignored.
  [[nodiscard]] bool NameIs(std::string_view name) const noexcept;
  // The characters of a text node, UTF-8; empty for other nodes.
  [[nodiscard]] std::string_view Text() const noexcept;
  [[nodiscard]] HtmlNode FirstChild() const noexcept;
  [[nodiscard]] HtmlNode Next() const noexcept;

 private:
  friend class HtmlDocument;
  explicit HtmlNode(void* node) noexcept : m_node(node) {}
  void* m_node = nullptr;  // an xmlNode owned by the document
};

class HtmlDocument {
 public:
  HtmlDocument() noexcept;
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;
  HtmlDocument(HtmlDocument&& other) noexcept;
  HtmlDocument& operator=(HtmlDocument&& other) noexcept;

  // The page read as UTF-8. Text the parser can make nothing of gives a document without nodes;
  // a text longer than the parser takes (2 GiB) throws flexel::Error.
  [[nodiscard]] static HtmlDocument Parse(std::string_view html);

  // The first top-level node; null for an empty document.
  [[nodiscard]] HtmlNode First() const noexcept;
  // The children of element written as HTML (UTF-8), unformatted: the page's own line breaks
  // stay and no new ones appear.
  [[nodiscard]] std::string InnerHtml(HtmlNode element) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace flexel::xml

#pragma GCC visibility pop
