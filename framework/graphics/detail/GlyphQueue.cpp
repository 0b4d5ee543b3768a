/*
 * Keeps queued glyphs in one array, chained per order bucket through next, with heads and tails
 * marking each chain's ends. Clear must run before the first Push, because fresh heads and tails
 * are zero.
 */
#include "framework/graphics/detail/GlyphQueue.h"

#include <algorithm>

namespace Quor::detail {

GlyphQueue& GlyphQueue::Shared() {
  static GlyphQueue queue;
  return queue;
}

void GlyphQueue::Clear() {
  heads.fill(kNone);
  tails.fill(kNone);
  count = 0;
}

bool GlyphQueue::Push(int32_t order, const QueuedGlyph& glyph) {
  if (count == kCapacity) return false;
  const auto bucket = static_cast<size_t>(std::clamp(order, kMinOrder, kMaxOrder) - kMinOrder);
  const int32_t index = count++;
  glyphs[static_cast<size_t>(index)] = glyph;
  next[static_cast<size_t>(index)] = kNone;
  if (tails[bucket] == kNone) {
    heads[bucket] = index;
  } else {
    next[static_cast<size_t>(tails[bucket])] = index;
  }
  tails[bucket] = index;
  return true;
}

}  // namespace Quor::detail
