#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "framework/graphics/Color.h"
#include "framework/graphics/Geometry.h"

namespace Quor {
class MemoryImage;
}

namespace Quor::detail {

// One glyph waiting to be drawn.
struct QueuedGlyph {
  MemoryImage* image = nullptr;
  Rect srcRect;
  float x = 0;
  float y = 0;
  Color colour;
  // -1: the context's mode.
  int32_t drawMode = -1;
};

// The glyphs of one string, sorted into drawing orders -128..127 and kept in queue order within each,
// so that the layers of a font can interleave (all shadows, then all fills). One fixed pool serves
// every font on every thread: hold the lock from the first Push to the last glyph drawn.
class GlyphQueue {
 public:
  static constexpr int32_t kCapacity = 4096;
  static constexpr int32_t kMinOrder = -128;
  static constexpr int32_t kMaxOrder = 127;

  static GlyphQueue& Shared();

  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex); }
  void Clear();
  // Queues behind the glyphs of the same order (clamped into range); false when the pool is full.
  bool Push(int32_t order, const QueuedGlyph& glyph);

  template <class Visitor>
  void ForEachInOrder(Visitor&& visit) const {
    for (const int32_t head : heads) {
      for (int32_t index = head; index != kNone; index = next[static_cast<size_t>(index)])
        visit(glyphs[static_cast<size_t>(index)]);
    }
  }

 private:
  static constexpr int32_t kNone = -1;
  static constexpr size_t kOrders = kMaxOrder - kMinOrder + 1;

  std::mutex mutex;
  std::array<QueuedGlyph, kCapacity> glyphs;
  std::array<int32_t, kCapacity> next{};
  std::array<int32_t, kOrders> heads{};
  std::array<int32_t, kOrders> tails{};
  int32_t count = 0;
};

}  // namespace Quor::detail
