#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Parts of the title screen that slide sideways one after another (the wooden planks, the survival
// panel's parts). An offset is how far right of its place a part stands: 0 in place, 400 and more out
// of view. A part leading the way moves first; each next one starts once the one before it has gone
// far enough, so the row ripples.
template <size_t Count>
class CSlideRow {
 public:
  static constexpr float kStep = 6.0f;
  // Inward crossings of this offset bring a part into view.
  static constexpr float kInView = 400.0f;

  explicit CSlideRow(const std::array<float, Count>& start) : offsets(start), previous(start) {}

  float Offset(size_t part) const { return offsets[part]; }
  const std::array<float, Count>& Offsets() const { return offsets; }
  void Place(const std::array<float, Count>& places) { offsets = places; }

  // Remembers where the parts stand, for the crossings of the coming tick.
  void StartTick() { previous = offsets; }
  // A part came into view (crossed `seen` inwards), or left its place, since StartTick.
  bool CameIntoView(float seen) const {
    for (size_t i = 0; i < Count; ++i) {
      if (previous[i] >= seen && offsets[i] < seen) return true;
    }
    return false;
  }
  bool LeftItsPlace() const {
    for (size_t i = 0; i < Count; ++i) {
      if (previous[i] <= 0 && offsets[i] > 0) return true;
    }
    return false;
  }

  // Every part one step towards its place.
  void MoveAllIn() {
    for (float& offset : offsets) offset = offset > kStep ? offset - kStep : 0.0f;
  }
  // Out to `ends`, the last part leading: each follows once the one after it has passed `gap`.
  void MoveOutFromLast(const std::array<float, Count>& ends, float gap) {
    for (size_t i = Count; i-- > 0;) {
      if (i + 1 < Count && offsets[i + 1] <= gap) continue;
      // A part already beyond its end stays where it is.
      if (offsets[i] < ends[i]) offsets[i] = offsets[i] + kStep < ends[i] ? offsets[i] + kStep : ends[i];
    }
  }
  // In to 0, the first part leading: each follows once the one before it is closer than `gap`.
  void MoveInFromFirst(float gap) {
    for (size_t i = 0; i < Count; ++i) {
      if (i > 0 && offsets[i - 1] >= gap) continue;
      offsets[i] = offsets[i] > kStep ? offsets[i] - kStep : 0.0f;
    }
  }

 private:
  std::array<float, Count> offsets;
  std::array<float, Count> previous;
};
