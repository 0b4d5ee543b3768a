#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor::Platform {

// One running copy per user: the first copy holds the lock and listens; a later copy sends it a
// notification and leaves.
class InstanceLock {
 public:
  struct Notification {
    uint32_t kind = 0;
    int32_t param = 0;

    friend bool operator==(const Notification&, const Notification&) = default;
  };

  virtual ~InstanceLock() = default;
  // True when this process holds the lock (it is the first copy).
  virtual bool IsOwner() const = 0;
  // Sent by a later copy to the owner. False when nobody could be reached.
  virtual bool NotifyOwner(const Notification& note) = 0;
  // The owner's side, without blocking: takes at most `maxMessages` waiting messages, whatever they
  // hold, and returns the notifications among them in the order they came. The bound keeps a flood
  // from another program from holding up the caller; what is left waits for the next call.
  virtual std::vector<Notification> Poll(size_t maxMessages) = 0;
};

}  // namespace Quor::Platform
