#include "game/app/GameTables.h"

#include <cmath>
#include <cstdio>

#include "game/app/GameTexts.h"
#include "game/data/XmlDocument.h"

std::set<int32_t> gBossLevels;
std::map<int32_t, int32_t> gBossNumberByLevel;
std::vector<CBookEntry> gBookSpells;
std::vector<CBookEntry> gBookAwards;
std::vector<CBannerImage> gWinImages;
std::vector<CBannerImage> gStartImages;
float gBannerPosY = kDefaultBannerPosY;
std::unique_ptr<Quor::MemoryImage> gStatisticsCanvas;
std::string gScreenName;
CEffectFrames gEffectFrames;

namespace {

void LoadBookSection(const CXmlElement* section, const ImageGetter& getImage, const CGameTexts& texts,
                     std::vector<CBookEntry>& entries) {
  if (section == nullptr) return;
  for (const CXmlElement& child : section->GetChildren()) {
    CBookEntry entry;
    entry.iconPath = child.GetText("icon", "");
    entry.icon = getImage(entry.iconPath);
    entry.header = texts.GetText(child.GetInt("header", 0));
    entry.text = texts.GetText(child.GetInt("text", 0));
    entries.push_back(std::move(entry));
  }
}

}  // namespace

void LoadBook(const std::string& path, const ImageGetter& getImage, const CGameTexts& texts) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root) return;
  LoadBookSection(root->FindChild("Spells"), getImage, texts, gBookSpells);
  LoadBookSection(root->FindChild("Awards"), getImage, texts, gBookAwards);
}

void LoadBanner(const std::string& path, const ImageGetter& getImage, std::vector<CBannerImage>& banner) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root) return;
  if (root->FindAttribute("pos_y") != nullptr) {
    const double posY = root->GetDouble("pos_y", kDefaultBannerPosY);
    // A banner that cannot be placed stays where it was rather than vanish off a NaN.
    if (std::isfinite(posY)) gBannerPosY = static_cast<float>(posY);
  }
  for (const CXmlElement& child : root->GetChildren()) {
    CBannerImage picture;
    picture.name = child.GetText("name", "");
    const double width = child.GetDouble("width", 0);
    picture.width = std::isfinite(width) ? static_cast<float>(width) : 0.0f;
    picture.image = getImage(picture.name);
    banner.push_back(std::move(picture));
  }
}

void ClearGameTables() {
  gBossLevels.clear();
  gBossNumberByLevel.clear();
  gBookSpells.clear();
  gBookAwards.clear();
  gWinImages.clear();
  gStartImages.clear();
  gBannerPosY = kDefaultBannerPosY;
  gStatisticsCanvas.reset();
  gEffectFrames.Clear();
}

std::vector<Quor::DDImage*> LoadFrameSequence(const ImageGetter& getImage, const char* pattern, int32_t first,
                                              int32_t last) {
  std::vector<Quor::DDImage*> frames;
  char path[256];
  for (int32_t frame = first; frame <= last; ++frame) {
    std::snprintf(path, sizeof path, pattern, static_cast<int>(frame));
    if (Quor::DDImage* image = getImage(path)) frames.push_back(image);
  }
  return frames;
}

const std::vector<CEffectFrames::Sequence>& CEffectFrames::Sequences() {
  static const std::vector<Sequence> sequences{
      {"explosion_small", "images/effects/explosion_small/exp_small_%.4d", 0, 15},
      {"exp_red", "images/effects/exp_red/exp_red_%.4d", 0, 30},
      {"exp_green", "images/effects/exp_green/exp_green_%.4d", 0, 30},
      {"exp_blue", "images/effects/exp_blue/exp_blue_%.4d", 0, 30},
      {"exp_yellow", "images/effects/exp_yellow/exp_yellow_%.4d", 0, 30},
      {"explosion_health", "images/effects/explosion_health/exp_health_%.4d", 0, 15},
      {"freeze_explosion", "images/effects/freeze_explosion/freeze_exp_%.4d", 0, 15},
      {"freeze_brick_left_explosion",
       "images/effects/freeze_brick_left_explosion/freeze_brick_left_explosion_%.4d", 0, 20},
      {"freeze_brick_right_explosion",
       "images/effects/freeze_brick_right_explosion/freeze_brick_right_explosion_%.4d", 0, 20},
      {"ball_ice_explosion", "images/effects/ball_ice_explosion/ball_ice_explosion_%.4d", 0, 15},
      {"ball_fog_explosion", "images/effects/ball_fog_explosion/ball_fog_explosion_%.4d", 0, 15},
      {"ball_ice_radial_wave", "images/effects/ball_ice_radial_wave/ball_ice_radial_wave_%.4d", 1, 30},
      {"ball_fog_radial_wave", "images/effects/ball_fog_radial_wave/ball_fog_radial_wave_%.4d", 1, 30},
      {"ball_fog", "images/effects/ball_fog/ball_fog_%.4d", 1, 30},
      {"hammer_radial_wave", "images/effects/hammer_radial_wave/hammer_radial_wave_%.4d", 1, 50},
      {"ball_bomb", "images/balls/ball_bomb/ball_bomb_%.4d", 1, 10},
      {"ball_health", "images/balls/ball_health/ball_health_%.4d", 1, 10},
  };
  return sequences;
}

void CEffectFrames::Load(const ImageGetter& getImage) {
  for (const Sequence& sequence : Sequences()) {
    frames[sequence.name] = LoadFrameSequence(getImage, sequence.pattern, sequence.first, sequence.last);
  }
}

const std::vector<Quor::DDImage*>& CEffectFrames::Get(const std::string& name) const {
  static const std::vector<Quor::DDImage*> kNone;
  const auto found = frames.find(name);
  return found == frames.end() ? kNone : found->second;
}

int32_t CEffectFrames::CountFrames() const {
  int32_t total = 0;
  for (const auto& [name, list] : frames) total += static_cast<int32_t>(list.size());
  return total;
}
