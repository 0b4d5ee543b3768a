#pragma once

#include <cstdint>

namespace Quor {

// Bits of the mask every traversal of the widget tree evaluates per widget.
inline constexpr uint32_t kWidgetFlagTick = 1;
// Marks the widget dirty on every tick, for widgets that animate without telling anyone.
inline constexpr uint32_t kWidgetFlagAlwaysDirty = 2;
inline constexpr uint32_t kWidgetFlagPaint = 4;
inline constexpr uint32_t kWidgetFlagClip = 8;
inline constexpr uint32_t kWidgetFlagMouse = 16;
inline constexpr uint32_t kWidgetFlagFocus = 32;

// Everything except the per-tick dirty marking.
inline constexpr uint32_t kDefaultWidgetMask =
    kWidgetFlagTick | kWidgetFlagPaint | kWidgetFlagClip | kWidgetFlagMouse | kWidgetFlagFocus;

// A change to a flag mask: bits to add, then bits to remove.
struct FlagsMod {
  uint32_t addFlags = 0;
  uint32_t removeFlags = 0;

  friend bool operator==(const FlagsMod&, const FlagsMod&) = default;

  constexpr uint32_t Apply(uint32_t mask) const { return (mask | addFlags) & ~removeFlags; }
  constexpr bool Removes(uint32_t flag) const { return (removeFlags & flag) != 0; }
};

// The masks a traversal carries down the tree. Widgets met before the base modal widget use
// belowMask; from the modal widget on, aboveMask.
struct FlagsRecord {
  uint32_t aboveMask = kDefaultWidgetMask;
  uint32_t belowMask = kDefaultWidgetMask;
  bool isAbove = true;

  constexpr uint32_t Effective() const { return isAbove ? aboveMask : belowMask; }
  constexpr bool Has(uint32_t flag) const { return (Effective() & flag) != 0; }
};

// Applies a widget's modifier to both masks for one step of a traversal and restores them when the
// step ends, so a subtree's modifier never leaks to its siblings. The modal switch (isAbove) is
// deliberately left alone: once the walk has passed the modal widget, everything after it is above.
class ScopedFlagsMod {
 public:
  ScopedFlagsMod(FlagsRecord& record, const FlagsMod& mod)
      : flags(record), savedAbove(record.aboveMask), savedBelow(record.belowMask) {
    flags.aboveMask = mod.Apply(flags.aboveMask);
    flags.belowMask = mod.Apply(flags.belowMask);
  }
  ScopedFlagsMod(const ScopedFlagsMod&) = delete;
  ScopedFlagsMod& operator=(const ScopedFlagsMod&) = delete;
  ~ScopedFlagsMod() {
    flags.aboveMask = savedAbove;
    flags.belowMask = savedBelow;
  }

 private:
  FlagsRecord& flags;
  const uint32_t savedAbove;
  const uint32_t savedBelow;
};

}  // namespace Quor
