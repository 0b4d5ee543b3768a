/*
 * Reads a story file's caption ids, turns them into texts and types the current caption out tick
 * by tick. StartCaption resets the clock, works out the typing time and wraps the whole caption
 * once. Tick advances the clock and fades the hint. KeepPen starts or stops the pen sound only
 * when writing begins or ends. OnClick either completes the caption being typed or turns to the
 * next one. The owner calls Tick every frame and OnClick on each click; the destructor stops a pen
 * sound that is still running.
 */
#include "game/screens/StoryCaptions.h"

#include <algorithm>

#include "framework/app/automation/JsonValue.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/data/TextNumber.h"
#include "game/data/XmlDocument.h"
#include "game/data/XmlElement.h"
#include "game/screens/BoardServices.h"

namespace {

// A story file is one element with a caption per attribute: a handful in the game's own files, and
// room for far longer hand-written stories while a hostile file still parses quickly.
constexpr CXmlLimits kStoryFileLimits = {.depth = 8,
                                         .attributeChecks = 4'000'000,
                                         .attributesPerElement = 2048,
                                         .bytes = 256 * 1024,
                                         .strictMarkup = true};

constexpr const char* kPageSound = "sounds/interface/023_spell_book_list";
// Typing never takes longer than this, however long a caption a file holds.
constexpr int32_t kLongestTyping = TicksFromSeconds(3600.0f);

}  // namespace

// Attributes are taken in their written order, whatever their names; duplicates are kept, so the
// same caption can appear twice.
std::vector<int32_t> ReadStoryCaptionIds(const CXmlElement& root) {
  std::vector<int32_t> ids;
  for (const CXmlAttribute& attribute : root.GetAttributes()) {
    const CTextNumber<int32_t> id = TextToInt(attribute.value);
    // Only a value read as one whole number gives an id; for example "12" gives 12, while "12a"
    // gives none.
    if (id.whole) ids.push_back(id.value);
  }
  return ids;
}

std::vector<int32_t> ReadStoryCaptionIds(const std::string& path) {
  // The limits bound nesting, attribute work and file size; a file that fails to load gives an
  // empty list, so the story has no captions.
  const std::optional<CXmlElement> root = LoadXmlFile(path, kStoryFileLimits);
  return root ? ReadStoryCaptionIds(*root) : std::vector<int32_t>{};
}

CStoryCaptions::CStoryCaptions(CBoardServices& boardServices, const std::string& storyPath)
    : services(boardServices) {
  for (const int32_t id : ReadStoryCaptionIds(storyPath)) {
    // A blank caption would only be a click more on an empty frame.
    if (const std::u16string& text = services.GetText(id); !text.empty()) captions.push_back(text);
  }
  // This also runs for a story without captions: Current is then null and the duration is
  // kEmptyStoryTicks, so the hint appears after a second.
  StartCaption(0);
}

CStoryCaptions::~CStoryCaptions() {
  // Stops a pen that is still scratching, so its sound does not outlive the screen.
  if (penRunning) services.StopPenSound();
}

const std::u16string* CStoryCaptions::Current() const {
  // Null once the index is past the end, and at once in a story with no captions (index 0, count
  // 0).
  return index < GetCount() ? &captions[static_cast<size_t>(index)] : nullptr;
}

void CStoryCaptions::StartCaption(int32_t newIndex) {
  index = newIndex;
  clock = 0;
  const std::u16string* caption = Current();
  // The typing time grows with the caption's length at kCharactersPerSecond and is capped at
  // kLongestTyping; at 30 a second, a 60-character caption takes two seconds.
  duration = caption != nullptr ? WritingTicks(caption->size(), kCharactersPerSecond, kLongestTyping)
                                : kEmptyStoryTicks;
  lines.clear();
  if (Quor::Font* font = services.Fonts().dialogs; font != nullptr && caption != nullptr) {
    // Without the dialog font the lines stay empty, and Draw shows no caption.
    lines = WrapByWords(*font, *caption, kTextWidth);
  }
}

size_t CStoryCaptions::GetShownCharacters() const {
  const std::u16string* caption = Current();
  return caption != nullptr ? ShownCharacters(caption->size(), clock, duration) : 0;
}

void CStoryCaptions::Tick(bool paused) {
  if (!paused) {
    // The clock stops at duration, which is what IsComplete checks.
    clock = CountTick(clock, duration);
    // The hint's alpha moves 5 a tick, up while the caption is complete and down while it is being
    // typed, so a full fade-in takes 51 ticks.
    hintAlpha = std::clamp(hintAlpha + (IsComplete() ? kHintStep : -kHintStep), 0.0f, 255.0f);
  }
  // This runs even while paused, so a pause stops the pen at once.
  KeepPen(paused);
}

void CStoryCaptions::KeepPen(bool paused) {
  // The pen needs at least one counted tick, so it stays silent on the tick a caption starts.
  const bool writing = !paused && IsTyping() && clock > 0;
  if (writing && !penRunning) {
    services.StartPenSound();
  } else if (!writing && penRunning) {
    services.StopPenSound();
  }
  penRunning = writing;
}

CStoryCaptions::Click CStoryCaptions::OnClick() {
  if (IsTyping()) {
    clock = duration;
    // The clock now equals duration, so IsTyping is false and this stops the pen on the click
    // itself rather than on the next tick.
    KeepPen(false);
    return Click::Completed;
  }
  services.PlaySoundFile(kPageSound);
  // In a story without captions the first click already gets here with IsTyping false, and it
  // returns Finished.
  if (index + 1 < GetCount()) {
    StartCaption(index + 1);
    return Click::Advanced;
  }
  return Click::Finished;
}

void CStoryCaptions::Draw(Quor::Graphics& g) const {
  // The push and pop keep this method's font and colour from reaching the drawing that follows.
  g.PushState();
  if (Quor::Font* font = services.Fonts().dialogs; font != nullptr && Current() != nullptr) {
    g.SetFont(font);
    g.SetColour(Quor::Color::White());
    const float baseline = kTextTop + static_cast<float>(font->GetAscent() - font->GetAscentMargin());
    DrawShownText(g, *Current(), lines, GetShownCharacters(), kTextLeft, baseline, kLineHeight);
  }
  if (Quor::Font* tips = services.Fonts().tips; tips != nullptr && hintAlpha > 0.0f) {
    const std::u16string& hint = services.GetText(kHintTextId);
    g.SetFont(tips);
    g.SetColour(Quor::Color{255, 255, 255, static_cast<uint8_t>(hintAlpha)});
    // The hint is centred on kHintCentreX by half its measured width.
    g.DrawStringF(hint, kHintCentreX - static_cast<float>(tips->StringWidth(hint)) / 2.0f, kHintBaseline);
  }
  g.PopState();
}

void CStoryCaptions::DumpState(Quor::JsonValue& out) const {
  out["captionIndex"] = index;
  out["captionCount"] = GetCount();
  out["captionLength"] = Current() != nullptr ? static_cast<int32_t>(Current()->size()) : 0;
  out["shownCharacters"] = static_cast<int32_t>(GetShownCharacters());
  out["captionSeconds"] = static_cast<double>(SecondsFromTicks(clock));
  out["durationSeconds"] = static_cast<double>(SecondsFromTicks(duration));
  out["typing"] = IsTyping();
  out["penRunning"] = penRunning;
  out["hintAlpha"] = static_cast<double>(hintAlpha);
}
