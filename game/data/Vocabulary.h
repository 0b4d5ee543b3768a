#pragma once

#include <array>
#include <string_view>

// Ball colours in index order, as level files and the board name them.
inline constexpr std::array<std::string_view, 4> kBallColours = {"red", "green", "blue", "yellow"};

// Every spell a bonus slot or a button can hold; "empty" marks no spell.
inline constexpr std::array<std::string_view, 13> kSpellIds = {
    "slowmo",        "slowmoboss",   "change_basket",  "revert_time", "collect_red",
    "collect_green", "collect_blue", "collect_yellow", "freeze",      "key",
    "collect_all",   "hammer",       "empty"};

bool IsBallColour(std::string_view name);
bool IsSpellId(std::string_view name);
