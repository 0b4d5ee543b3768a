#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

// Every text the game shows, by number, so that a translation replaces one file. Each line of the file
// is an id, one space and the text; lines whose id is not a positive number are skipped, and a later
// line with an id replaces an earlier one.
class CGameTexts {
 public:
  static constexpr const char* kDefaultPath = "data/gametexts.txt";

  // Replaces the table with the file's (UTF-16 with or without a byte-order mark, or UTF-8 with one).
  // Without the file the table is empty and false is returned.
  bool Load(const std::string& path = kDefaultPath);
  // Replaces the table with the one in a file's bytes.
  void LoadFromBytes(std::span<const uint8_t> bytes);

  // The text, or an empty one when the id has none.
  const std::u16string& GetText(int32_t id) const;
  bool HasText(int32_t id) const { return texts.contains(id); }

 private:
  void ParseText(std::u16string_view fileText);

  std::map<int32_t, std::u16string> texts;
};
