#include "game/entities/BallMagnet.h"

#include "game/entities/Brick.h"

void CBallMagnet::Touch(CBrick& brick) {
  if (!magnetDone.contains(&brick)) magnetTimers[&brick] = 0.0f;
}

void CBallMagnet::Advance(float dt) {
  for (auto entry = magnetTimers.begin(); entry != magnetTimers.end();) {
    entry->second += dt;
    if (entry->second > kFlipTime) {
      CBrick* brick = entry->first;
      magnetDone.insert(brick);
      entry = magnetTimers.erase(entry);
      brick->Flip();
    } else {
      ++entry;
    }
  }
}
