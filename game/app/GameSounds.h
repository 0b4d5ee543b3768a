#pragma once

#include <cstdint>
#include <string>

#include "framework/audio/SoundManager.h"

// The game's numbered sound effects and the few sounds that loop while something lasts (score
// counting, salute, the pen, slow motion). Every operation is silent without a sound manager.
class CGameSounds {
 public:
  // Ids of the numbered effects that boards play with the application's PlaySound.
  enum Id : int32_t {
    kCollectRight = 0,
    kCollectWrong = 1,
    kSwitch = 2,
    kKnock = 3,
    kDefeat = 4,
    kWin = 5,
    kHitMetal = 6,
    kBallBang = 7,
    kBomb = 8,
    kCoinCollect = 9,
    kBasketUp = 10,
    kBasketDown = 11,
    kBasketChange = 12,
    kBoilingWater = 13,
    kTimeReverse = 14,
    kIceBreaking = 15,
    kIce = 16,
    kUnlock = 17,
    kIceBomb = 18,
    kFirstIceDamage = 19,
    kLastIceDamage = 28,
    kFirstRandomIceDamage = 29,
    kLastRandomIceDamage = 38,
    kFogBomb = 39,
    kHammerDown = 40,
    kWoodButtonOver = 41,
    kWoodButtonClick = 42,
    kPaperButtonOver = 43,
    kPaperButtonClick = 44,
    kScoresIncrease = 45,
    kSalute = 46,
  };
  static constexpr const char* kSlowMotionSound = "sounds/spells/slow_motion";
  static constexpr const char* kPenSound = "sounds/interface/039_pen";
  static constexpr const char* kBeesSound = "sounds/fly_bees/01_fly_bees_looped";

  explicit CGameSounds(Quor::SoundManager* soundManager);
  ~CGameSounds();
  CGameSounds(const CGameSounds&) = delete;
  CGameSounds& operator=(const CGameSounds&) = delete;

  // The file each numbered effect is loaded from (without extension), or empty for an unused id.
  static std::string FileOf(int32_t id);
  // The start-up loads, split where the window title is set between them.
  void LoadFirstSounds();
  void LoadLateSounds();

  void Play(int32_t id);
  // Plays the effect stored under the file name (found or loaded by name) once.
  void PlayFile(const std::string& path);
  // Successive calls walk 20..28, 19, 20...; the random one picks among 29..37.
  void PlayNextIceDamage();
  void PlayRandomIceDamage();

  void StartPen();
  void StopPen();
  void StartScoreCountA();
  void StopScoreCountA();
  void StartScoreCountB();
  void StopScoreCountB();
  void StartSalute();
  void StopSalute();
  // A new, not started voice of the bees' buzz that the caller owns and releases.
  Quor::SoundInstance* CreateBeesSound();

  // Asks for the slow-motion sound during this tick; it fades in while asked for and out when not.
  void RequestSlowMotion() { slowMotionRequested = true; }
  // One tick of `tickMs` milliseconds: the slow-motion sound fades in while asked for and out
  // otherwise, over a second each way.
  void TickSlowMotion(int32_t tickMs);
  double GetSlowMotionVolume() const { return static_cast<double>(slowMotionMs) / kSlowMotionFadeMs; }
  int32_t GetIceDamageRotation() const { return iceDamageRotation; }

 private:
  Quor::SoundInstance* StartLoop(int32_t id);
  Quor::SoundInstance* StartLoop(const std::string& path);
  static void StopLoop(Quor::SoundInstance*& loop);
  void LoadIds(std::initializer_list<int32_t> ids);

  Quor::SoundManager* manager;
  int32_t iceDamageRotation = kFirstIceDamage;
  Quor::SoundInstance* scoreCountB = nullptr;
  Quor::SoundInstance* scoreCountA = nullptr;
  Quor::SoundInstance* salute = nullptr;
  Quor::SoundInstance* pen = nullptr;
  Quor::SoundInstance* slowMotion = nullptr;
  static constexpr int32_t kSlowMotionFadeMs = 1000;
  // How far the fade has come, 0 (silent) .. kSlowMotionFadeMs (full volume).
  int32_t slowMotionMs = 0;
  bool slowMotionRequested = false;
};
