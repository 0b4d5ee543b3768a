#include "game/entities/BallMagnet.h"

void CBallMagnet::Touch(CMagnetTarget& target) {
  if (!magnetDone.contains(&target)) magnetTimers[&target] = 0.0f;
}

void CBallMagnet::Advance(float dt) {
  for (auto entry = magnetTimers.begin(); entry != magnetTimers.end();) {
    entry->second += dt;
    if (entry->second > kFlipTime) {
      CMagnetTarget* target = entry->first;
      magnetDone.insert(target);
      entry = magnetTimers.erase(entry);
      target->Flip();
    } else {
      ++entry;
    }
  }
}

bool CBallMagnet::IsTiming(const CMagnetTarget& target) const {
  return magnetTimers.contains(&target);
}

bool CBallMagnet::IsDone(const CMagnetTarget& target) const { return magnetDone.contains(&target); }
