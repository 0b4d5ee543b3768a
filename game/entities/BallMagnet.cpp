/*
 * Keeps each touched brick's time in magnetTimers until it passes kFlipCentiticks. The brick then
 * moves to magnetDone before Flip, so later touches leave it alone.
 */
#include "game/entities/BallMagnet.h"

#include "game/entities/Brick.h"

void CBallMagnet::Touch(CBrick& brick) {
  if (!magnetDone.contains(&brick)) magnetTimers[&brick] = 0;
}

void CBallMagnet::Advance(int32_t speedPercent) {
  for (auto entry = magnetTimers.begin(); entry != magnetTimers.end();) {
    entry->second += speedPercent;
    if (entry->second > kFlipCentiticks) {
      CBrick* brick = entry->first;
      magnetDone.insert(brick);
      entry = magnetTimers.erase(entry);
      brick->Flip();
    } else {
      ++entry;
    }
  }
}
