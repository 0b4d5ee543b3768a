#pragma once

#include <cstdint>

namespace Quor {

// Pays the simulation real time in whole ticks. Elapsed time is owed to it up to a cap, so a stall
// catches up a bounded number of ticks instead of freezing the picture while it runs them all; a
// tick is due once a tick's length is owed; and a run of catch-up ticks is broken for a frame at
// least every ceil(10 x speed) ticks, so the player keeps seeing the game while it catches up.
class FixedStep {
 public:
  // 20 ticks at normal speed.
  static constexpr double kMaxOwedMs = 200.0;
  static constexpr double kTicksBetweenFramesAtNormalSpeed = 10.0;

  // Forgets what was owed and counts from now on (after a drag of the window, a pause, the start).
  void Reset(uint64_t nowMs);
  // Owes the time since the last call, up to the cap; a hold on catching up runs down meanwhile.
  void AddElapsed(uint64_t nowMs);
  // For this long, every tick forgets the rest of what is owed instead of catching up.
  void HoldCatchUp(int32_t ms) { catchUpHoldMs = ms; }

  // Whether the next tick runs now. Each call counts toward the frame a run of ticks owes, so call
  // it once per pass; `framesHeld` (before the loading work is handled) lets the run go on unbroken.
  bool NextTickDue(double tickMs, double speedFactor, bool framesHeld);
  // The tick ran: its length is paid, or everything owed is forgotten while catching up is held.
  void PayTick(double tickMs);
  // No tick ran in this pass (a frame or a sleep comes instead): the run of ticks is over.
  void EndTickRun() { ticksSinceFrame = 0; }
  // How long until the next tick is owed; zero or less when it is.
  double MsUntilDue(double tickMs) const { return tickMs - owedMs; }
  double OwedMs() const { return owedMs; }

 private:
  double owedMs = 0;
  uint64_t lastMs = 0;
  int32_t catchUpHoldMs = 0;
  int32_t ticksSinceFrame = 0;
};

}  // namespace Quor
