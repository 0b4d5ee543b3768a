/*
 * Reads and writes profiles.names, the current player's name followed by one name per player as
 * UTF-16 lines, with AppendLine encoding each name so that the wide-line reader returns it
 * unchanged.
 */
#include "game/players/detail/ProfileNames.h"

#include "game/players/detail/WideText.h"

namespace {

void AppendLine(std::u16string_view name, std::u16string& text) {
  if (name.empty()) text.push_back(u' ');
  for (const char16_t unit : name) {
    if (unit == u'\n')
      text.append(u"\\n");
    else
      text.push_back(unit);
  }
  // Example: "Ann\r" is written as "Ann\r\r\n"; the reader drops the last carriage return and
  // keeps the name's own.
  if (name.ends_with(u'\r')) text.push_back(u'\r');
  text.push_back(u'\n');
}

}  // namespace

CProfileNames ParseProfileNames(std::string_view bytes) {
  const CDecodedText decoded = DecodeStoreText(bytes);
  std::vector<std::u16string> lines = ReadWideLines(decoded.text);
  CProfileNames names;
  names.complete = decoded.complete;
  // An empty or blank file gives no current player and no players, with complete taken from the
  // decoding.
  if (lines.empty()) return names;
  names.current = std::move(lines.front());
  names.players.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
  return names;
}

std::string FormatProfileNames(std::u16string_view current, const std::vector<CPlayerProfile>& players) {
  std::u16string text;
  AppendLine(current, text);
  for (const CPlayerProfile& player : players) AppendLine(player.name, text);
  return EncodeStoreText(text);
}
