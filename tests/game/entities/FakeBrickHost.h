#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Random.h"
#include "framework/graphics/DDImage.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelDefinition.h"
#include "game/entities/BrickHost.h"

// A board and application for bricks under test: pictures of the game's sizes in plain colours, the
// settings and carried level values of a fresh game, random draws from a generator of its own with a
// fixed seed, and a record of every sound and every piece of news.
class FakeBrickHost : public BrickHost {
 public:
  struct Break {
    bool leansLeft;
    bool shattered;
  };

  FakeBrickHost() {
    AddPicture("images/brick", 54, 12, 0xFFFF0000u);
    AddPicture("images/hud/locks/lock", 44, 44, 0xFF0000FFu);
  }

  void AddPicture(const std::string& path, int width, int height, uint32_t argb) {
    auto picture = std::make_unique<Quor::DDImage>();
    picture->SetBits(std::vector<uint32_t>(static_cast<size_t>(width * height), argb), width, height);
    pictures[path] = std::move(picture);
  }

  Quor::DDImage* GetImage(const std::string& path) override {
    const auto found = pictures.find(path);
    return found == pictures.end() ? nullptr : found->second.get();
  }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  void PlayNextIceDamage() override { ++nextIceDamage; }
  void PlayRandomIceDamage() override { ++randomIceDamage; }
  float RandFloat(float limit) override { return limit * static_cast<float>(random.Next()) / 2147483647.0f; }
  float GetTurningSpeed() const override { return turningSpeed; }
  const CCarriedLevelValues& GetCarriedValues() const override { return carried; }
  CMouseState GetMouse() const override { return mouse; }
  bool IsPlayPaused() const override { return paused; }
  void OnIceCracked(CBrick&, bool broke) override { cracks.push_back(broke); }
  void OnIceBroken(CBrick&, bool leansLeft, bool shattered) override {
    breaks.push_back({leansLeft, shattered});
  }
  void OnKeyUsed(CBrick&) override { ++keysUsed; }

  int CountSound(int32_t id) const {
    int count = 0;
    for (const int32_t played : sounds) count += played == id ? 1 : 0;
    return count;
  }

  std::map<std::string, std::unique_ptr<Quor::DDImage>> pictures;
  std::vector<int32_t> sounds;
  int nextIceDamage = 0;
  int randomIceDamage = 0;
  Quor::MTRand random{1};
  float turningSpeed = CGameSettings{}.brick_rot_speed;
  CCarriedLevelValues carried;
  CMouseState mouse{{-1000, -1000}, false};
  bool paused = false;
  std::vector<bool> cracks;
  std::vector<Break> breaks;
  int keysUsed = 0;
};
