/*
 * Keeps one pending error information per thread. Setting replaces it; getting moves it out and
 * resets it, so each failure is read once.
 */
#include "platform/automation/error_info.h"

namespace flexel::automation {
namespace {
thread_local std::optional<ErrorInfo> t_errorInfo;
}  // namespace

void SetErrorInfo(std::optional<ErrorInfo> info) noexcept { t_errorInfo = std::move(info); }

std::optional<ErrorInfo> GetErrorInfo() noexcept {
  std::optional<ErrorInfo> info = std::move(t_errorInfo);
  t_errorInfo.reset();
  return info;
}

}  // namespace flexel::automation
