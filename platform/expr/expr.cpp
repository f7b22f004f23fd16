/*
 * Evaluates integer expressions in a single pass. advance splits the text into number, word and
 * symbol tokens. A Parser computes the 64-bit result while it descends through the or, and, not,
 * comparison, sum, product and unary levels down to primaries. Truth values are -1 and 0, so and,
 * or and not work bitwise on them. Syntax errors, overflow, division by zero and nesting that is
 * too deep all throw Error with the expression's text.
 */
#include "platform/expr/expr.h"

#include <cctype>
#include <limits>
#include <string>

#include "platform/core/error.h"

namespace flexel::expr {
namespace {

enum class TokenKind { kEnd, kNumber, kWord, kSymbol };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // words lower-cased; symbols as written
  std::int64_t value = 0;
  std::size_t position = 0;  // 1-based, for messages
};

// Recursive descent that evaluates while parsing; `skip` parses a branch of "if" without
// evaluating it, so an unused branch cannot divide by zero.
class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) { advance(); }

  std::int64_t parseAll() {
    const std::int64_t value = parseOr(0, false);
    if (m_token.kind != TokenKind::kEnd) failHere("unexpected '" + m_token.text + "'");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const {
    throw Error("Invalid expression '" + std::string(m_text) + "': " + reason);
  }
  [[noreturn]] void failHere(const std::string& what) const {
    // At the end of the text the message says only "unexpected end", since there is no token to
    // name.
    if (m_token.kind == TokenKind::kEnd) fail("unexpected end");
    fail(what + " at position " + std::to_string(m_token.position));
  }
  [[noreturn]] void overflow() const {
    throw Error("Integer overflow in expression '" + std::string(m_text) + "'");
  }

  // Called at the recursive levels with a depth that grows with each parenthesis, if branch, not
  // and sign, so deep nesting fails with an Error once it passes kMaxDepth.
  void enter(int depth) const {
    if (depth > kMaxDepth) {
      throw Error("Invalid expression '" + std::string(m_text) + "': nested deeper than " +
                  std::to_string(kMaxDepth) + " levels");
    }
  }

  void advance() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
      ++m_pos;
    }
    m_token = Token();
    // The position is recorded after blanks are skipped and counts from 1, so in "1 + x" the word
    // x is at position 5.
    m_token.position = m_pos + 1;
    if (m_pos >= m_text.size()) return;
    const char c = m_text[m_pos];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
      readNumber();
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      m_token.kind = TokenKind::kWord;
      while (m_pos < m_text.size() &&
             (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_')) {
        m_token.text += static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_pos])));
        ++m_pos;
      }
    } else {
      m_token.kind = TokenKind::kSymbol;
      m_token.text = std::string(1, c);
      ++m_pos;
      // Only "<>", "<=" and ">=" are joined into two-character symbols; "=<" reads as two symbols.
      if (m_pos < m_text.size() && ((c == '<' && (m_text[m_pos] == '>' || m_text[m_pos] == '=')) ||
                                    (c == '>' && m_text[m_pos] == '='))) {
        m_token.text += m_text[m_pos];
        ++m_pos;
      }
    }
  }

  void readNumber() {
    m_token.kind = TokenKind::kNumber;
    // Only '$' starts hexadecimal; "0x10" is refused below because a letter follows the digit 0.
    const bool hex = m_text[m_pos] == '$';
    const std::size_t start = m_pos;
    if (hex) ++m_pos;
    const int base = hex ? 16 : 10;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (m_pos < m_text.size()) {
      const auto ch = static_cast<unsigned char>(m_text[m_pos]);
      int digit;
      if (std::isdigit(ch))
        digit = ch - '0';
      else if (hex && std::isxdigit(ch))
        digit = std::tolower(ch) - 'a' + 10;
      else
        break;
      value = value * base + digit;
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        overflow();
      }
      ++digits;
      ++m_pos;
    }
    m_token.text = std::string(m_text.substr(start, m_pos - start));
    if (digits == 0) {
      fail("hexadecimal digits expected after '$' at position " + std::to_string(start + 1));
    }
    // A letter or underscore right after the digits is refused, so "12ab" is not read as 12
    // followed by a word.
    if (m_pos < m_text.size() &&
        (std::isalpha(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_')) {
      fail("'" + m_token.text + m_text[m_pos] + "' is not a number at position " +
           std::to_string(start + 1));
    }
    m_token.value = static_cast<std::int64_t>(value);
  }

  bool isWord(std::string_view word) const {
    return m_token.kind == TokenKind::kWord && m_token.text == word;
  }
  bool isSymbol(std::string_view symbol) const {
    return m_token.kind == TokenKind::kSymbol && m_token.text == symbol;
  }
  void expectSymbol(std::string_view symbol) {
    if (!isSymbol(symbol)) {
      failHere("'" + std::string(symbol) + "' expected instead of '" + m_token.text + "'");
    }
    advance();
  }

  // With true as -1 (all bits set), not true is 0 and not false is -1, but not 1 is -2, which
  // still counts as true.
  static std::int64_t truth(bool b) noexcept { return b ? -1 : 0; }

  std::int64_t parseOr(int depth, bool skip) {
    enter(depth);
    // parseAnd shares this depth, because chains of and and or are loops, not recursion.
    std::int64_t value = parseAnd(depth + 1, skip);
    while (isWord("or")) {
      advance();
      value |= parseAnd(depth + 1, skip);
    }
    return value;
  }

  std::int64_t parseAnd(int depth, bool skip) {
    std::int64_t value = parseNot(depth, skip);
    while (isWord("and")) {
      advance();
      value &= parseNot(depth, skip);
    }
    return value;
  }

  std::int64_t parseNot(int depth, bool skip) {
    enter(depth);
    if (isWord("not")) {
      advance();
      return ~parseNot(depth + 1, skip);
    }
    return parseCompare(depth, skip);
  }

  std::int64_t parseCompare(int depth, bool skip) {
    const std::int64_t left = parseSum(depth, skip);
    // Only one comparison is taken per level: in "1 < 2 < 3" the second '<' is left over, and
    // parseAll rejects it as unexpected.
    for (std::string_view op : {"=", "<>", "<=", ">=", "<", ">"}) {
      if (!isSymbol(op)) continue;
      advance();
      const std::int64_t right = parseSum(depth, skip);
      if (op == "=") return truth(left == right);
      if (op == "<>") return truth(left != right);
      if (op == "<=") return truth(left <= right);
      if (op == ">=") return truth(left >= right);
      if (op == "<") return truth(left < right);
      return truth(left > right);
    }
    return left;
  }

  std::int64_t parseSum(int depth, bool skip) {
    std::int64_t value = parseProduct(depth, skip);
    while (isSymbol("+") || isSymbol("-")) {
      const bool plus = isSymbol("+");
      advance();
      const std::int64_t right = parseProduct(depth, skip);
      // In a skipped branch the operands are parsed but not combined, so no overflow can be raised
      // there.
      if (skip) continue;
      // The builtins store the wrapped result and report whether the operation overflowed, and an
      // overflow throws Error.
      if (plus ? __builtin_add_overflow(value, right, &value)
               : __builtin_sub_overflow(value, right, &value)) {
        overflow();
      }
    }
    return value;
  }

  std::int64_t parseProduct(int depth, bool skip) {
    std::int64_t value = parseUnary(depth, skip);
    for (;;) {
      std::string op;
      if (isSymbol("*") || isSymbol("/"))
        op = m_token.text;
      else if (isWord("div") || isWord("mod") || isWord("shl") || isWord("shr"))
        op = m_token.text;
      else
        break;
      advance();
      const std::int64_t right = parseUnary(depth, skip);
      if (skip) continue;
      if (op == "*") {
        if (__builtin_mul_overflow(value, right, &value)) overflow();
      } else if (op == "/" || op == "div" || op == "mod") {
        if (right == 0) throw Error("Division by zero in expression '" + std::string(m_text) + "'");
        // The smallest int64 divided by -1 does not fit. div and / both truncate toward zero and
        // mod takes the dividend's sign, so -7 div 2 is -3 and -7 mod 2 is -1.
        if (value == std::numeric_limits<std::int64_t>::min() && right == -1) overflow();
        value = op == "mod" ? value % right : value / right;
      } else {
        // Shifts by 64 or more clear the value; a negative count is refused.
        if (right < 0) fail("negative shift count");
        // Shifting the unsigned bits makes shr fill with zeros: -1 shr 60 is 15.
        const auto bits = static_cast<std::uint64_t>(value);
        if (right >= 64)
          value = 0;
        else if (op == "shl")
          value = static_cast<std::int64_t>(bits << right);
        else
          value = static_cast<std::int64_t>(bits >> right);
      }
    }
    return value;
  }

  std::int64_t parseUnary(int depth, bool skip) {
    enter(depth);
    if (isSymbol("-")) {
      advance();
      const std::int64_t operand = parseUnary(depth + 1, skip);
      // A skipped negation returns 0 without checking its operand.
      if (skip) return 0;
      // The smallest int64 has no positive counterpart.
      if (operand == std::numeric_limits<std::int64_t>::min()) overflow();
      return -operand;
    }
    if (isSymbol("+")) {
      advance();
      return parseUnary(depth + 1, skip);
    }
    return parsePrimary(depth, skip);
  }

  std::int64_t parsePrimary(int depth, bool skip) {
    if (m_token.kind == TokenKind::kNumber) {
      const std::int64_t value = m_token.value;
      advance();
      return value;
    }
    if (isSymbol("(")) {
      advance();
      const std::int64_t value = parseOr(depth + 1, skip);
      expectSymbol(")");
      return value;
    }
    if (isWord("true") || isWord("false")) {
      const bool value = isWord("true");
      advance();
      return truth(value);
    }
    if (isWord("if")) {
      advance();
      expectSymbol("(");
      // Both branches are parsed so the whole text is checked, but the branch not chosen runs with
      // skip set: if(0, 1 div 0, 5) gives 5 with no division error.
      const std::int64_t condition = parseOr(depth + 1, skip);
      expectSymbol(",");
      const std::int64_t whenTrue = parseOr(depth + 1, skip || condition == 0);
      expectSymbol(",");
      const std::int64_t whenFalse = parseOr(depth + 1, skip || condition != 0);
      expectSymbol(")");
      return condition != 0 ? whenTrue : whenFalse;
    }
    // A word that is not true, false, if or an operator is rejected by name.
    if (m_token.kind == TokenKind::kWord) failHere("unknown word '" + m_token.text + "'");
    failHere("operand expected instead of '" + m_token.text + "'");
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  Token m_token;
};

}  // namespace

// Each call builds a new Parser, whose constructor reads the first token.
std::int64_t Evaluate(std::string_view text) { return Parser(text).parseAll(); }

}  // namespace flexel::expr
