/*
 * Implements the coercions between the kinds a Variant holds. ChangeType is the one conversion
 * routine: it empties the output, copies when the kind already matches, and otherwise converts
 * case by case, reading text with the helpers here. The To accessors return the held value
 * directly when it already has the wanted kind. Otherwise they go through ConvertedOrThrow, which
 * turns a failure code into an AutomationError.
 */
#include "platform/automation/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace flexel::automation {
namespace {

// Only spaces and tabs count as blanks.
std::string_view TrimBlanks(std::string_view s) noexcept {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A whole text read as a number ("12", " -3.5 ", "1e3"); the sign "+" is accepted.
HRESULT ParseNumber(std::string_view text, double& value) noexcept {
  text = TrimBlanks(text);
  // std::from_chars refuses a leading '+', so it is removed here. " +12 " reads as 12, while
  // "12abc" fails the end check below as a mismatch.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return DISP_E_TYPEMISMATCH;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (ec != std::errc() || end != text.data() + text.size()) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

// Halves go to the even neighbour, as automation rounding does.
HRESULT DoubleToInt(double value, std::int32_t& out) noexcept {
  if (std::isnan(value)) return DISP_E_OVERFLOW;
  // std::nearbyint rounds in the current rounding mode, which is to nearest by default: 2.5 gives
  // 2, 3.5 gives 4 and -2.5 gives -2.
  const double rounded = std::nearbyint(value);
  // The range is checked after rounding, so 2147483647.4 gives 2147483647, but 2147483647.5 rounds
  // to 2147483648 and overflows; infinities also fail here.
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return DISP_E_OVERFLOW;
  out = static_cast<std::int32_t>(rounded);
  return S_OK;
}

std::string DoubleToText(double value) {
  char buffer[64];
  // std::to_chars with no format writes the shortest text that reads back to the same double, such
  // as "0.1"; if it fails, the text is empty.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

std::string_view VarTypeName(VarType type) noexcept {
  switch (type) {
    case VarType::kEmpty:
      return "Empty";
    case VarType::kI4:
      return "Integer";
    case VarType::kR8:
      return "Double";
    case VarType::kBstr:
      return "String";
    case VarType::kDispatch:
      return "Object";
    case VarType::kBool:
      return "Boolean";
    case VarType::kUnknown:
      return "Unknown";
  }
  // Reached only for a code outside the enumerators.
  return "Invalid";
}

VarType Variant::Type() const noexcept {
  // Indexed by m_value.index(), so this table must list the kinds in the same order as the
  // std::variant alternatives.
  static constexpr VarType kTypes[] = {VarType::kEmpty,  VarType::kBool, VarType::kI4,
                                       VarType::kR8,     VarType::kBstr, VarType::kDispatch,
                                       VarType::kUnknown};
  return kTypes[m_value.index()];
}

HRESULT Variant::ChangeType(VarType type, Variant& out) const noexcept {
  // Emptied first so that a failed coercion leaves out empty.
  out = Variant();
  if (type == Type()) {
    try {
      out = *this;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  try {
    switch (type) {
      case VarType::kEmpty:
        return S_OK;
      case VarType::kBool:
        if (auto* i = std::get_if<std::int32_t>(&m_value))
          out = *i != 0;
        else if (auto* d = std::get_if<double>(&m_value))
          out = *d != 0.0;
        else if (IsEmpty())
          out = false;
        else if (auto* s = std::get_if<std::string>(&m_value)) {
          // The text is trimmed and compared with "true" and "false" without regard to case before
          // it is read as a number: " TRUE " gives true, "0.0" gives false and "yes" gives a
          // mismatch.
          const auto text = TrimBlanks(*s);
          double number = 0;
          if (EqualsAsciiNoCase(text, "true"))
            out = true;
          else if (EqualsAsciiNoCase(text, "false"))
            out = false;
          else if (HRESULT hr = ParseNumber(text, number); Failed(hr))
            return hr;
          else
            out = number != 0.0;
        } else
          return DISP_E_TYPEMISMATCH;
        return S_OK;
      case VarType::kI4: {
        std::int32_t value = 0;
        // Boolean true becomes -1 and empty becomes 0; text is read as a double and then rounded,
        // so "2.5" gives 2.
        if (auto* b = std::get_if<bool>(&m_value))
          value = *b ? -1 : 0;
        else if (auto* d = std::get_if<double>(&m_value)) {
          if (HRESULT hr = DoubleToInt(*d, value); Failed(hr)) return hr;
        } else if (auto* s = std::get_if<std::string>(&m_value)) {
          double number = 0;
          if (HRESULT hr = ParseNumber(*s, number); Failed(hr)) return hr;
          if (HRESULT hr = DoubleToInt(number, value); Failed(hr)) return hr;
        } else if (!IsEmpty())
          return DISP_E_TYPEMISMATCH;
        out = value;
        return S_OK;
      }
      case VarType::kR8: {
        double value = 0;
        if (auto* b = std::get_if<bool>(&m_value))
          value = *b ? -1.0 : 0.0;
        else if (auto* i = std::get_if<std::int32_t>(&m_value))
          value = *i;
        else if (auto* s = std::get_if<std::string>(&m_value)) {
          if (HRESULT hr = ParseNumber(*s, value); Failed(hr)) return hr;
        } else if (!IsEmpty())
          return DISP_E_TYPEMISMATCH;
        out = value;
        return S_OK;
      }
      case VarType::kBstr:
        // A boolean becomes "True" or "False" and empty becomes the empty string; objects cannot
        // become text.
        if (auto* b = std::get_if<bool>(&m_value))
          out = *b ? "True" : "False";
        else if (auto* i = std::get_if<std::int32_t>(&m_value))
          out = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&m_value))
          out = DoubleToText(*d);
        else if (IsEmpty())
          out = std::string();
        else
          return DISP_E_TYPEMISMATCH;
        return S_OK;
      case VarType::kDispatch:
        if (auto* u = std::get_if<RefPtr<IUnknown>>(&m_value)) {
          // A null IUnknown converts to a null IDispatch; a non-null object without IDispatch is a
          // mismatch.
          RefPtr<IDispatch> dispatch = u->As<IDispatch>(IID_IDispatch);
          if (!dispatch && *u) return DISP_E_TYPEMISMATCH;
          out = std::move(dispatch);
          return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
      case VarType::kUnknown:
        if (auto* p = std::get_if<RefPtr<IDispatch>>(&m_value)) {
          // The converting RefPtr constructor takes a reference of its own, with no
          // QueryInterface.
          out = RefPtr<IUnknown>(*p);
          return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    }
  } catch (...) {
    out = Variant();
    return E_OUTOFMEMORY;
  }
  return DISP_E_TYPEMISMATCH;
}

Variant Variant::ConvertedOrThrow(VarType type) const {
  Variant out;
  if (HRESULT hr = ChangeType(type, out); Failed(hr)) {
    std::string message = HResultText(hr);
    // Coercion failures name both kinds, for example "Type mismatch (String to Integer)"; other
    // codes keep the bare description.
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW)
      message +=
          " (" + std::string(VarTypeName(Type())) + " to " + std::string(VarTypeName(type)) + ")";
    throw AutomationError(message, hr);
  }
  return out;
}

bool Variant::ToBool() const {
  if (auto* b = std::get_if<bool>(&m_value)) return *b;
  // When ChangeType succeeds it has stored the requested kind, so std::get finds it; the accessors
  // below rely on this too.
  return std::get<bool>(ConvertedOrThrow(VarType::kBool).m_value);
}

std::int32_t Variant::ToInt() const {
  if (auto* i = std::get_if<std::int32_t>(&m_value)) return *i;
  return std::get<std::int32_t>(ConvertedOrThrow(VarType::kI4).m_value);
}

double Variant::ToDouble() const {
  // There is no fast path here: a held double goes through the same-kind copy in ChangeType.
  return std::get<double>(ConvertedOrThrow(VarType::kR8).m_value);
}

std::string Variant::ToString() const& {
  if (auto* s = std::get_if<std::string>(&m_value)) return *s;
  return std::get<std::string>(ConvertedOrThrow(VarType::kBstr).m_value);
}

std::string Variant::ToString() && {
  if (auto* s = std::get_if<std::string>(&m_value)) return std::move(*s);
  return std::get<std::string>(ConvertedOrThrow(VarType::kBstr).m_value);
}

IDispatch* Variant::DispatchPointer() const noexcept {
  // Only an object held as IDispatch is returned; one held as IUnknown yields null.
  if (auto* d = std::get_if<RefPtr<IDispatch>>(&m_value)) return d->get();
  return nullptr;
}

RefPtr<IDispatch> Variant::ToDispatch() const {
  if (auto* d = std::get_if<RefPtr<IDispatch>>(&m_value)) return *d;
  return std::get<RefPtr<IDispatch>>(ConvertedOrThrow(VarType::kDispatch).m_value);
}

RefPtr<IUnknown> Variant::ToUnknown() const {
  // A held IDispatch comes back as a new IUnknown reference to the same pointer.
  return std::get<RefPtr<IUnknown>>(ConvertedOrThrow(VarType::kUnknown).m_value);
}

}  // namespace flexel::automation
