#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Datakit {

struct Rgb {
  double r = 0, g = 0, b = 0;

  static constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
  }
  // Towards white (amount > 0) or black (amount < 0).
  constexpr Rgb Shade(double amount) const {
    if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
    return {r * (1 + amount), g * (1 + amount), b * (1 + amount)};
  }
};

// The one palette of the game: warm wood and parchment for the frame and menus, a jungle green, water
// blues, and four ball hues far apart in lightness as well as hue.
namespace Palette {
inline constexpr Rgb kInk = Rgb::Hex(0x2B2118);
inline constexpr Rgb kParchment = Rgb::Hex(0xF3E6C4);
inline constexpr Rgb kParchmentDark = Rgb::Hex(0xD9C08F);
inline constexpr Rgb kWood = Rgb::Hex(0x9A6234);
inline constexpr Rgb kWoodLight = Rgb::Hex(0xC98E55);
inline constexpr Rgb kWoodDark = Rgb::Hex(0x5E3819);
inline constexpr Rgb kLeaf = Rgb::Hex(0x3E8E41);
inline constexpr Rgb kLeafLight = Rgb::Hex(0x8BC34A);
inline constexpr Rgb kLeafDark = Rgb::Hex(0x1F5A2A);
inline constexpr Rgb kSky = Rgb::Hex(0x9ED8EB);
inline constexpr Rgb kWater = Rgb::Hex(0x2E86AB);
inline constexpr Rgb kDeepWater = Rgb::Hex(0x16476B);
inline constexpr Rgb kStone = Rgb::Hex(0x8E97A3);
inline constexpr Rgb kStoneDark = Rgb::Hex(0x4B5563);
inline constexpr Rgb kGold = Rgb::Hex(0xF2C14E);
inline constexpr Rgb kSilver = Rgb::Hex(0xC9D1D9);
inline constexpr Rgb kBronze = Rgb::Hex(0xC77B3B);
inline constexpr Rgb kIce = Rgb::Hex(0xBFEAF7);
inline constexpr Rgb kFog = Rgb::Hex(0xB7B1C9);
inline constexpr Rgb kMagic = Rgb::Hex(0x8E5BD0);
inline constexpr Rgb kFire = Rgb::Hex(0xFF8C2A);
inline constexpr Rgb kHealth = Rgb::Hex(0xFF5C8A);
inline constexpr Rgb kWhite = Rgb::Hex(0xFFFFFF);
inline constexpr Rgb kBlack = Rgb::Hex(0x000000);
}  // namespace Palette

// The four ball colours in the game's index order: red 0, green 1, blue 2, yellow 3.
enum class BallColour { Red, Green, Blue, Yellow };
inline constexpr std::array<BallColour, 4> kBallColours = {BallColour::Red, BallColour::Green,
                                                           BallColour::Blue, BallColour::Yellow};
inline constexpr std::array<const char*, 4> kBallColourNames = {"red", "green", "blue", "yellow"};

constexpr Rgb HueOf(BallColour colour) {
  constexpr std::array<Rgb, 4> hues = {Rgb::Hex(0xD7263D), Rgb::Hex(0x2FA84F), Rgb::Hex(0x2563D9),
                                       Rgb::Hex(0xF5C518)};
  return hues[static_cast<size_t>(colour)];
}

constexpr const char* NameOf(BallColour colour) { return kBallColourNames[static_cast<size_t>(colour)]; }

}  // namespace Datakit
