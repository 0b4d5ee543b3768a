#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/FrameTime.h"
#include "game/dialogs/DialogText.h"

namespace Quor {
class Graphics;
class JsonValue;
}  // namespace Quor

class CBoardServices;
class CXmlElement;

// The text ids of a story file: every attribute of the root element in the order written, whatever
// its name; child elements play no part. A value that is not exactly one decimal number names no
// caption, and an unreadable or missing file names none at all.
std::vector<int32_t> ReadStoryCaptionIds(const CXmlElement& root);
std::vector<int32_t> ReadStoryCaptionIds(const std::string& path);

// The captions under a story's pictures: each is typed out at 30 characters a second with the pen
// scratching, a click completes the one being typed and the next click turns to the following one;
// once a caption is complete a hint asks for that click. The owner decides when the clock stands
// still (while a dialog is open or the screen is on its way out).
class CStoryCaptions {
 public:
  static constexpr int32_t kCharactersPerSecond = 30;
  // A story without captions waits this long before its hint shows.
  static constexpr int32_t kEmptyStoryTicks = kTicksPerSecond;
  static constexpr float kHintStep = 5.0f;
  static constexpr int32_t kHintTextId = 83;
  // The caption's box on the screen, under the picture.
  static constexpr float kTextLeft = 57.0f;
  static constexpr float kTextTop = 410.0f;
  static constexpr int32_t kTextWidth = 682;
  static constexpr int32_t kLineHeight = 20;
  static constexpr float kHintCentreX = 400.0f;
  static constexpr float kHintBaseline = 580.0f;

  // What a click did.
  enum class Click { Completed, Advanced, Finished };

  // Reads the captions of the story file at `storyPath`; ids the game has no text for are left out.
  CStoryCaptions(CBoardServices& boardServices, const std::string& storyPath);
  ~CStoryCaptions();
  CStoryCaptions(const CStoryCaptions&) = delete;
  CStoryCaptions& operator=(const CStoryCaptions&) = delete;

  // One tick: the caption types on and the hint follows, unless `paused`; the pen runs only while
  // characters actually appear.
  void Tick(bool paused);
  // A click completes the caption being typed, else turns to the next one with the page sound, and
  // after the last caption (or at once, in a story without any) tells the owner the story is over.
  Click OnClick();

  void Draw(Quor::Graphics& g) const;
  void DumpState(Quor::JsonValue& out) const;

  int32_t GetIndex() const { return index; }
  int32_t GetCount() const { return static_cast<int32_t>(captions.size()); }
  bool IsTyping() const { return index < GetCount() && clock < duration; }
  bool IsComplete() const { return clock >= duration; }
  size_t GetShownCharacters() const;
  bool IsPenRunning() const { return penRunning; }
  float GetHintAlpha() const { return hintAlpha; }
  int32_t GetClockTicks() const { return clock; }
  int32_t GetDurationTicks() const { return duration; }

 private:
  const std::u16string* Current() const;
  void StartCaption(int32_t newIndex);
  void KeepPen(bool paused);

  CBoardServices& services;
  std::vector<std::u16string> captions;
  int32_t index = 0;
  // Ticks since the caption started, held at `duration` once it is complete.
  int32_t clock = 0;
  int32_t duration = kEmptyStoryTicks;
  // The current caption's lines, wrapped once for the whole text so that no word jumps to the next
  // line as it is being typed.
  std::vector<CTextLine> lines;
  bool penRunning = false;
  float hintAlpha = 0;
};
