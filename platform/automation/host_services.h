#pragma once
// Host services: how an object asks its client for a person's decision. A client with windows
// registers a handler before it creates objects; without one (a console program, a test) every
// question gets the answer 0 and the object takes its default, as a console process does.
// Process-wide, like the error information: this library is shared by programs and plug-ins.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace flexel::automation {

// The kind of question and its choices (TAB-separated columns each); returns the chosen
// choice's number from 1, or 0 for none.
using ChoiceHandler =
    std::function<int(std::string_view question, const std::vector<std::string>& choices)>;

// Question asked by the XML engine when a word names several items of its list.
inline constexpr std::string_view kChooseHomonym = "homonym";

// Replaces the handler; an empty one removes it.
void SetChoiceHandler(ChoiceHandler handler);
[[nodiscard]] bool HasChoiceHandler() noexcept;
// The handler's answer, or 0 without one. Runs the handler on the calling thread.
[[nodiscard]] int AskChoice(std::string_view question, const std::vector<std::string>& choices);

}  // namespace flexel::automation

#pragma GCC visibility pop
