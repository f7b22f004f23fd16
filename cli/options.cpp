/*
 * Splits command-line arguments into positionals and (name, value) option pairs, checking each
 * option against the given OptionSpec list and throwing UsageError for anything it does not
 * accept. Has and Value then query the parsed pairs. ShownText shortens text quoted in messages,
 * and ParseCount turns an option's text into a count.
 */
#include <charconv>

#include "cli/cli.h"

namespace flexel::cli {

bool Arguments::Has(std::string_view option) const {
  for (const auto& [name, value] : m_options) {
    if (name == option) {
      return true;
    }
  }
  return false;
}

// Every pair is scanned and the last match kept, so "--limit 2 --limit 5" gives "5". An option
// without a value gives an empty string, and an absent option gives an empty optional.
std::optional<std::string> Arguments::Value(std::string_view option) const {
  std::optional<std::string> result;
  for (const auto& [name, value] : m_options) {
    if (name == option) {
      result = value;
    }
  }
  return result;
}

Arguments ParseArguments(std::span<const std::string> args, std::span<const OptionSpec> options) {
  Arguments parsed;
  // After "--", every argument is positional, even one like "-x".
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" alone is an ordinary argument (a word may be written as a dash).
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.m_positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help is accepted before the spec lookup, so the specs need not list it; both spellings are
    // stored as "--help".
    if (arg == "--help" || arg == "-h") {
      parsed.m_options.emplace_back("--help", "");
      continue;
    }
    // "--limit=5" splits at the first '='; without '=' the whole argument is the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& option : options) {
      if (option.name == name) {
        spec = &option;
      }
    }
    if (spec == nullptr) {
      throw UsageError("unknown option '" + ShownText(name) + "'");
    }
    if (spec->valueName.empty()) {
      if (equals != std::string::npos) {
        throw UsageError("option '" + name + "' takes no value");
      }
      parsed.m_options.emplace_back(name, "");
    } else if (equals != std::string::npos) {
      parsed.m_options.emplace_back(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      parsed.m_options.emplace_back(name, args[++i]);
    } else {
      throw UsageError("option '" + name + "' needs a value " + std::string(spec->valueName));
    }
  }
  return parsed;
}

std::string ShownText(std::string_view text) {
  constexpr std::size_t kMaxShown = 80;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A letter starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && letters++ == kMaxShown) {
      return std::string(text.substr(0, i)) + "…";
    }
  }
  return std::string(text);
}

std::size_t ParseCount(std::string_view option, std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    // "-3" gets the hint "from 0", since from_chars into an unsigned type rejects the sign; "-x"
    // gets no hint.
    const bool negative = text.size() > 1 && text[0] == '-' &&
                          text.find_first_not_of("0123456789", 1) == std::string_view::npos;
    throw UsageError("option '" + std::string(option) + "' needs a whole number" +
                     (negative ? " from 0" : "") + ", not '" + ShownText(text) + "'");
  }
  return value;
}

}  // namespace flexel::cli
