/*
 * Dates are parsed, formatted and turned into day counts here. ParseDate trims spaces, splits the
 * text at its first two dots, reads each part as plain digits, widens a short year and lets
 * std::chrono reject days that do not exist. OleDate counts days from the fixed epoch, and Today
 * reads the local clock.
 */
#include "engine_xml/flexel_dates.h"

#include <chrono>
#include <ctime>

namespace flexel::xml {
namespace {

// Digits only, 1..maxDigits of them.
std::optional<int> ParseDatePart(std::string_view part, std::size_t maxDigits) {
  // The length is checked first, so at most four digits are read and the value cannot overflow an
  // int.
  if (part.empty() || part.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<TDate> ParseDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto dot1 = text.find('.');
  if (dot1 == std::string_view::npos) return std::nullopt;
  const auto dot2 = text.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos) return std::nullopt;
  const auto day = ParseDatePart(text.substr(0, dot1), 2);
  // Everything after the second dot is the year, so a third dot puts a non-digit there and the
  // parse fails.
  const auto month = ParseDatePart(text.substr(dot1 + 1, dot2 - dot1 - 1), 2);
  const auto yearText = text.substr(dot2 + 1);
  auto year = ParseDatePart(yearText, 4);
  if (!day || !month || !year) return std::nullopt;
  // Only years of one or two digits are widened: "5.3.07" gives 2007 and "5.3.99" gives 1999,
  // while "5.3.0099" stays 99.
  if (yearText.size() <= 2) *year += *year < 50 ? 2000 : 1900;
  const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                        std::chrono::month(static_cast<unsigned>(*month)),
                                        std::chrono::day(static_cast<unsigned>(*day))};
  // ok() rejects 31.4 or 29.2 of a non-leap year. Year 0, from "000" or "0000", is refused
  // separately.
  if (!ymd.ok() || *year < 1) return std::nullopt;
  return TDate{*year, *month, *day};
}

std::string FormatDate(const TDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

double OleDate(const TDate& date) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year(date.year), month(static_cast<unsigned>(date.month)),
                                      std::chrono::day(static_cast<unsigned>(date.day))};
  const sys_days epoch = year_month_day{year(1899), month(12), std::chrono::day(30)};
  // For example, 1.1.1900 lies two days after the epoch and gives 2.0.
  return static_cast<double>((day - epoch).count());
}

TDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace flexel::xml
