#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Quor::Platform {

// One running copy per user: the first copy holds the lock and listens; a later copy sends it a
// notification and leaves.
class InstanceLock {
 public:
  struct Notification {
    uint32_t kind = 0;
    int32_t param = 0;
  };

  virtual ~InstanceLock() = default;
  // True when this process holds the lock (it is the first copy).
  virtual bool IsOwner() const = 0;
  // Sent by a later copy to the owner. False when nobody could be reached.
  virtual bool NotifyOwner(const Notification& note) = 0;
  // The owner's side: the next notification waiting, without blocking.
  virtual std::optional<Notification> Poll() = 0;
};

}  // namespace Quor::Platform
