/*
 * Implements the XML DOM over libxml2. OpenFile parses with a fresh parser context whose
 * structured-error hook records one error through the collector, keeps the tree in Impl only when
 * the parse is well formed and has a root element, and otherwise throws a FileError made from that
 * record. XmlElement wraps an xmlNode pointer without owning it; its accessors walk children and
 * next links, count only element nodes, and return a null element or empty value when started from
 * a null one. RawText and Attribute read character data and write each entity reference node back
 * as &name; instead of its replacement text.
 */
#include "platform/xml/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <mutex>

#include "platform/core/error.h"

namespace flexel::xml {
namespace {

xmlNode* AsNode(void* node) noexcept { return static_cast<xmlNode*>(node); }

// libxml2 keeps names and text as UTF-8 in xmlChar, which is unsigned char.
const char* AsChars(const xmlChar* text) noexcept { return reinterpret_cast<const char*>(text); }

// Only the four XML white space characters; other Unicode spaces are not trimmed.
bool IsXmlSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first error of a parse; later ones are usually consequences of it. Errors raised while
// an entity's text is parsed carry no file and count lines within that text, so the first error
// that names the document wins over them.
struct ErrorCollector {
  bool seen = false;
  // Empty when the kept error came from text that names no file, such as an entity's value.
  std::string file;
  int line = 0;
  std::string message;
};

void CollectError(void* userData, xmlErrorPtr error) {
  if (userData == nullptr || error == nullptr) return;
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  // userData is treated as the parser context; the collector is reached through its _private
  // field, which OpenFile sets only for the parse.
  auto* collector = static_cast<ErrorCollector*>(ctxt->_private);
  // Warnings sit below XML_ERR_ERROR and are ignored.
  if (collector == nullptr || error->level < XML_ERR_ERROR) return;
  // A document already known not to be well formed is refused whatever follows; parsing on
  // only raises more errors, and entity values nested ten deep raise them by the million.
  if (ctxt->wellFormed == 0) xmlStopParser(ctxt);
  const bool namesFile = error->file != nullptr;
  if (collector->seen && (!collector->file.empty() || !namesFile)) return;
  collector->seen = true;
  collector->file = namesFile ? error->file : "";
  collector->line = error->line;
  collector->message = error->message != nullptr ? error->message : "";
  // Trailing newlines and spaces are trimmed so the FileError message ends cleanly.
  while (!collector->message.empty() && IsXmlSpace(collector->message.back())) {
    collector->message.pop_back();
  }
}

struct ParserContextDeleter {
  void operator()(xmlParserCtxt* ctxt) const noexcept { xmlFreeParserCtxt(ctxt); }
};

struct DocDeleter {
  void operator()(xmlDoc* doc) const noexcept { xmlFreeDoc(doc); }
};

}  // namespace

struct XmlDocument::Impl {
  std::unique_ptr<xmlDoc, DocDeleter> doc;
  std::string fileName;
};

XmlDocument::XmlDocument() noexcept = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&& other) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept = default;

XmlDocument XmlDocument::OpenFile(const std::string& path) {
  static std::once_flag initialised;
  // Initialises the library once, even when several threads open files at the same time.
  std::call_once(initialised, [] { xmlInitParser(); });

  std::unique_ptr<xmlParserCtxt, ParserContextDeleter> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw FileError(path + ": out of memory creating the XML parser");
  ErrorCollector collector;
  // Must be set before parsing, since CollectError looks the collector up through this field.
  ctxt->_private = &collector;
  ctxt->sax->serror = &CollectError;

  // No network, no DTD loading, no entity substitution: entity references stay references.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocDeleter> doc(
      xmlCtxtReadFile(ctxt.get(), path.c_str(), nullptr, options));
  const bool wellFormed = ctxt->wellFormed != 0;
  ctxt->_private = nullptr;

  // Refused when nothing was built, the parse was not well formed, or no element exists at top
  // level.
  if (!doc || !wellFormed || xmlDocGetRootElement(doc.get()) == nullptr) {
    if (!collector.seen) {
      collector.file = path;
      collector.message = doc ? "the document has no root element" : "cannot read the file";
    }
    // An error from entity text names no file; the opened path stands in for it.
    const std::string file = collector.file.empty() ? path : collector.file;
    throw FileError(file + ":" + std::to_string(collector.line) + ": " + collector.message);
  }

  XmlDocument result;
  result.m_impl = std::make_unique<Impl>();
  result.m_impl->doc = std::move(doc);
  result.m_impl->fileName = path;
  return result;
}

XmlElement XmlDocument::Root() const noexcept {
  if (!m_impl) return XmlElement();
  return XmlElement(xmlDocGetRootElement(m_impl->doc.get()));
}

const std::string& XmlDocument::FileName() const noexcept {
  // A static empty string lets a reference be returned when no document is open.
  static const std::string kNone;
  return m_impl ? m_impl->fileName : kNone;
}

std::string XmlElement::Name() const {
  if (!m_node) return {};
  return AsChars(AsNode(m_node)->name);
}

int XmlElement::ChildCount() const noexcept {
  int count = 0;
  if (!m_node) return 0;
  for (xmlNode* child = AsNode(m_node)->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) ++count;
  }
  return count;
}

// Counts down over element children only, so Child(1) skips texts and comments; each call walks
// from the start, so Children() is cheaper for visiting all of them.
XmlElement XmlElement::Child(int index) const noexcept {
  if (!m_node || index < 0) return XmlElement();
  for (xmlNode* child = AsNode(m_node)->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (index == 0) return XmlElement(child);
    --index;
  }
  return XmlElement();
}

XmlElement XmlElement::Child(std::string_view name) const noexcept {
  if (!m_node) return XmlElement();
  for (xmlNode* child = AsNode(m_node)->children; child; child = child->next) {
    // Compares libxml2's local name exactly, case included; a namespace prefix is not part of it.
    if (child->type == XML_ELEMENT_NODE && name == AsChars(child->name)) {
      return XmlElement(child);
    }
  }
  return XmlElement();
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> result;
  if (!m_node) return result;
  for (xmlNode* child = AsNode(m_node)->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) result.push_back(XmlElement(child));
  }
  return result;
}

std::string XmlElement::RawText() const {
  std::string text;
  if (!m_node) return text;
  // Iterative walk in document order; entity references are not entered, so nothing expands.
  xmlNode* top = AsNode(m_node);
  xmlNode* node = top->children;
  while (node != nullptr) {
    bool descend = false;
    switch (node->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        if (node->content != nullptr) text += AsChars(node->content);
        break;
      // Written back as &name; and never entered, so the entity's replacement text is not added.
      case XML_ENTITY_REF_NODE:
        text += '&';
        text += AsChars(node->name);
        text += ';';
        break;
      case XML_ELEMENT_NODE:
        // An empty element adds nothing and is treated like a leaf.
        descend = node->children != nullptr;
        break;
      // Comments and processing instructions add nothing.
      default:
        break;
    }
    if (descend) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node != top && node->next == nullptr) node = node->parent;
    if (node == nullptr || node == top) break;
    node = node->next;
  }
  return text;
}

std::string XmlElement::Text() const {
  std::string text = RawText();
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  if (!m_node) return std::nullopt;
  for (xmlAttr* attr = AsNode(m_node)->properties; attr; attr = attr->next) {
    // Attributes with a namespace are skipped, so xml:lang is not found by the name lang.
    if (attr->ns != nullptr || name != AsChars(attr->name)) continue;
    std::string value;
    // The value is stored as text and entity reference children; each is read in order.
    for (xmlNode* part = attr->children; part; part = part->next) {
      if (part->type == XML_TEXT_NODE && part->content != nullptr) {
        value += AsChars(part->content);
      } else if (part->type == XML_ENTITY_REF_NODE) {
        value += '&';
        value += AsChars(part->name);
        value += ';';
      }
    }
    return value;
  }
  return std::nullopt;
}

std::string XmlElement::AttributeOr(std::string_view name, std::string fallback) const {
  auto value = Attribute(name);
  return value ? std::move(*value) : std::move(fallback);
}

}  // namespace flexel::xml
