#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "game/app/ImageGetter.h"

class CGameTexts;


// One page entry of the spell book: an icon with a header and a text.
struct CBookEntry {
  std::string iconPath;
  Quor::DDImage* icon = nullptr;
  std::u16string header;
  std::u16string text;
};

// One picture of the start or win banner and the horizontal room it takes.
struct CBannerImage {
  std::string name;
  float width = 0;
  Quor::DDImage* image = nullptr;
};

// Adventure levels with a boss, and which boss each has: found by the loading work, filled in on the
// main thread once that work is done.
extern std::set<int32_t> gBossLevels;
extern std::map<int32_t, int32_t> gBossNumberByLevel;
extern std::vector<CBookEntry> gBookSpells;
extern std::vector<CBookEntry> gBookAwards;
extern std::vector<CBannerImage> gWinImages;
extern std::vector<CBannerImage> gStartImages;
extern float gBannerPosY;
// Off-screen picture the win dialog composes its statistics on.
extern std::unique_ptr<Quor::MemoryImage> gStatisticsCanvas;
// "menu" or "game": the kind of the last screen built.
extern std::string gScreenName;

inline constexpr float kDefaultBannerPosY = 150.0f;

// Fills the spell book's two lists from "data/book.xml"; a missing file or section leaves a list empty.
void LoadBook(const std::string& path, const ImageGetter& getImage, const CGameTexts& texts);
// Fills one banner list; "pos_y" of the root, when present, becomes gBannerPosY.
void LoadBanner(const std::string& path, const ImageGetter& getImage, std::vector<CBannerImage>& banner);
// Empties every table above.
void ClearGameTables();

// The effect frame sequences that are loaded once at start-up and shared by every board.
class CEffectFrames {
 public:
  struct Sequence {
    const char* name;     // what the effect code asks for
    const char* pattern;  // printf pattern of a frame's path, with its four-digit number
    int32_t first;
    int32_t last;
  };
  static const std::vector<Sequence>& Sequences();

  void Load(const ImageGetter& getImage);
  // The frames of a sequence in order (missing pictures left out); empty for an unknown name.
  const std::vector<Quor::DDImage*>& Get(const std::string& name) const;
  int32_t CountFrames() const;
  void Clear() { frames.clear(); }

 private:
  std::map<std::string, std::vector<Quor::DDImage*>> frames;
};

extern CEffectFrames gEffectFrames;

// The pictures of a numbered sequence: pattern printed with each number from first to last; the
// pictures that load, in order.
std::vector<Quor::DDImage*> LoadFrameSequence(const ImageGetter& getImage, const char* pattern, int32_t first,
                                              int32_t last);
