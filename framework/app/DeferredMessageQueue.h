#pragma once

#include <deque>
#include <optional>

#include "framework/platform/WindowMessage.h"

namespace Quor {

// Window messages wait here until the main loop replays them, one per pass, so widget code never
// runs inside the platform's dispatch. Queuing coalesces what would only pile up.
class DeferredMessageQueue {
 public:
  // Whether the application replays this kind of message at all.
  static bool IsDeferred(uint32_t message);

  // Applies the coalescing rules; returns false when the message was dropped.
  bool Push(const Platform::WindowMessage& message);
  std::optional<Platform::WindowMessage> Pop();
  bool IsEmpty() const { return messages.empty(); }
  size_t Size() const { return messages.size(); }

 private:
  std::deque<Platform::WindowMessage> messages;
};

}  // namespace Quor
