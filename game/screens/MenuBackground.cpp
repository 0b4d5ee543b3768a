/*
 * Builds the title screen's scenery from images fetched through the board services and animates
 * it. Each tick the three cloud offsets creep forward, wrapping at 1, and the four plant
 * animations advance. Draw paints back to front: each painted layer followed by the cloud layer
 * above it, then the last layer, then the plants. A missing layer or cloud picture is skipped
 * rather than drawn.
 */
#include "game/screens/MenuBackground.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/BoardServices.h"

namespace {

constexpr const char* kParts = "images/mainmenu/main_menuparts/";
constexpr const char* kPlants = "images/mainmenu/main_menuparts/animated_elements/";
// Farther clouds drift slower.
constexpr std::array<float, CMenuBackground::kCloudLayers> kCloudSpeeds = {0.00006f, 0.00008f, 0.0001f};

// The animation file under the plants folder, already moved to its screen position.
Quor::CSpriteAnimation PlantAt(const char* animation, float x, float y) {
  Quor::CSpriteAnimation plant(std::string(kPlants) + animation);
  plant.SetPosition(x, y);
  return plant;
}

// A picture scrolled left by a share of its width, its cut-off part coming in again on the right.
void DrawWrapped(Quor::Graphics& g, Quor::Image* image, float share) {
  if (image == nullptr) return;
  const int32_t width = image->GetWidth();
  // With width 800 and share 0.25 the shift is 200, so copies are drawn at -200 and at 600;
  // max(width, 1) avoids a modulo by zero on a zero-width picture.
  const auto shift = static_cast<int32_t>(share * static_cast<float>(width)) % std::max(width, 1);
  g.DrawImage(image, -shift, 0);
  // At shift 0 the one copy already covers the full width.
  if (shift > 0) g.DrawImage(image, width - shift, 0);
}

}  // namespace

// Each plant carries the sprite sheet its animation draws from.
CMenuBackground::CMenuBackground(CBoardServices& services)
    : plants{Plant{PlantAt("liana.anm", 437, 112), services.GetImage(std::string(kPlants) + "liana")},
             Plant{PlantAt("small_liana.anm", 756, 154), services.GetImage(std::string(kPlants) + "liana_small")},
             Plant{PlantAt("grass.anm", 80, 525), services.GetImage(std::string(kPlants) + "grass")},
             Plant{PlantAt("leaves.anm", 174, 30), services.GetImage(std::string(kPlants) + "leaves")}} {
  char name[128];
  for (size_t i = 0; i < layers.size(); ++i) {
    // Numbered from 1 with two digits: layer_01 to layer_04, then cloud_01 to cloud_03 below.
    std::snprintf(name, sizeof name, "%smainmenu_background_layer_%.2i", kParts, static_cast<int>(i + 1));
    layers[i] = services.GetImage(name);
  }
  for (size_t i = 0; i < clouds.size(); ++i) {
    std::snprintf(name, sizeof name, "%smainmenu_background_cloud_%.2i", kParts, static_cast<int>(i + 1));
    clouds[i] = services.GetImage(name);
  }
}

void CMenuBackground::Tick() {
  for (size_t i = 0; i < cloudOffsets.size(); ++i) {
    cloudOffsets[i] += kCloudSpeeds[i];
    // Subtracting 1 keeps the excess past a full width, so the drift stays even.
    if (cloudOffsets[i] >= 1.0f) cloudOffsets[i] -= 1.0f;
  }
  for (Plant& plant : plants) plant.animation.Advance();
}

void CMenuBackground::Draw(Quor::Graphics& g) const {
  // Layer i goes under cloud i, so cloud 0 lies between layer 0 and layer 1, and the last layer
  // covers the last cloud.
  for (size_t i = 0; i < clouds.size(); ++i) {
    if (layers[i] != nullptr) g.DrawImage(layers[i], 0, 0);
    DrawWrapped(g, clouds[i], cloudOffsets[i]);
  }
  if (layers.back() != nullptr) g.DrawImage(layers.back(), 0, 0);
  for (const Plant& plant : plants) plant.animation.Draw(g, plant.sheet);
}
