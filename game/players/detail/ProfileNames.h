#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/players/ProfileRecords.h"

// "profiles.names": the current player's name on the first line, then one line per player in store order,
// read with the game's wide-line reader.
struct CProfileNames {
  std::u16string current;
  std::vector<std::u16string> players;  // every line after the first
  bool complete = true;                 // see CDecodedText
};

CProfileNames ParseProfileNames(std::string_view bytes);

// A name is written so that the reader gives it back: a line break as backslash and "n" (which the reader
// turns into a line break), a carriage return at its end doubled (the reader drops one before the line feed),
// and an empty name as one space, since the reader skips empty lines and every later player would take the
// next player's name.
std::string FormatProfileNames(std::u16string_view current, const std::vector<CPlayerProfile>& players);
