#pragma once

#include <atomic>
#include <cstdint>

namespace Quor::Platform {

// Milliseconds since an arbitrary start, and sleeping. The main loop reads time only through this.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() const = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

// Real time from the monotonic clock.
class SteadyClock final : public Clock {
 public:
  uint64_t NowMs() const override;
  void SleepMs(uint32_t ms) override;
};

// Time that moves only when someone sleeps or advances it: deterministic runs, much faster than real time.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint64_t startMs = 0) : now(startMs) {}
  uint64_t NowMs() const override { return now.load(std::memory_order_acquire); }
  void SleepMs(uint32_t ms) override { Advance(ms); }
  void Advance(uint64_t ms) { now.fetch_add(ms, std::memory_order_acq_rel); }

 private:
  std::atomic<uint64_t> now;
};

}  // namespace Quor::Platform
