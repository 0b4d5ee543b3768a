#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A ball's kind is a plain string: the same word names its basket, its trail particles, its picture
// and its entries in level files, so it travels between all of them unchanged.
namespace BallKind {

inline constexpr std::string_view kRed = "red";
inline constexpr std::string_view kGreen = "green";
inline constexpr std::string_view kBlue = "blue";
inline constexpr std::string_view kYellow = "yellow";
inline constexpr std::string_view kBonus = "bonus";
inline constexpr std::string_view kIce = "ice";
inline constexpr std::string_view kFog = "fog";
inline constexpr std::string_view kBomb = "bomb";
inline constexpr std::string_view kHealth = "health";
inline constexpr std::string_view kKey = "key";

}  // namespace BallKind

// The colours of the colour balls, in the order in which a colour is chosen by number.
inline constexpr std::array<std::string_view, 4> kBallColours{BallKind::kRed, BallKind::kGreen, BallKind::kBlue,
                                                              BallKind::kYellow};

// True for the four colour kinds only.
bool IsColourKind(std::string_view kind);
// The colour of number `index` (red 0 .. yellow 3); empty outside that range.
std::string ColourByNumber(int32_t index);
