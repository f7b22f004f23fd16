/*
 * Keeps one process-wide choice handler behind a mutex. AskChoice copies the shared pointer under
 * the lock and calls the handler after releasing it.
 */
#include "platform/automation/host_services.h"

#include <memory>
#include <mutex>

namespace flexel::automation {

namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const ChoiceHandler>& Handler() {
  static std::shared_ptr<const ChoiceHandler> handler;
  return handler;
}

}  // namespace

void SetChoiceHandler(ChoiceHandler handler) {
  std::shared_ptr<const ChoiceHandler> next;
  // An empty function is stored as a null pointer, so HasChoiceHandler reports false and AskChoice
  // answers 0.
  if (handler) next = std::make_shared<const ChoiceHandler>(std::move(handler));
  const std::lock_guard lock(HandlerMutex());
  // Replacing the pointer does not destroy a handler another thread copied and is still running;
  // its copy keeps it alive.
  Handler() = std::move(next);
}

bool HasChoiceHandler() noexcept {
  const std::lock_guard lock(HandlerMutex());
  return Handler() != nullptr;
}

int AskChoice(std::string_view question, const std::vector<std::string>& choices) {
  std::shared_ptr<const ChoiceHandler> handler;
  {
    const std::lock_guard lock(HandlerMutex());
    handler = Handler();
  }
  // Called without the lock: a handler may show a window and run an event loop.
  return handler ? (*handler)(question, choices) : 0;
}

}  // namespace flexel::automation
