/*
 * Spells the start and win banner words as letter pictures numbered from 01, giving narrow letters
 * half the usual advance. Each list is built once on first use and then reused.
 */
#include "tools/datakit/data/Banners.h"

namespace Datakit {

namespace {

std::vector<BannerLetter> Spell(const std::string& folder, const std::u32string& word) {
  std::vector<BannerLetter> letters;
  for (size_t i = 0; i < word.size(); ++i) {
    // Numbers are two digits below ten: the first letter of START! gets
    // "images/hud/banners/start_01".
    const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    // Narrow letters advance less, so the word keeps even gaps.
    const int width = word[i] == U'I' || word[i] == U'!' ? kBannerLetterWidth / 2 : kBannerLetterWidth - 8;
    letters.push_back({folder + number, word[i], width});
  }
  return letters;
}

}  // namespace

const std::vector<BannerLetter>& StartBannerLetters() {
  static const std::vector<BannerLetter> letters = Spell("images/hud/banners/start_", U"START!");
  return letters;
}

const std::vector<BannerLetter>& WinBannerLetters() {
  static const std::vector<BannerLetter> letters = Spell("images/hud/banners/win_", U"WIN!");
  return letters;
}

}  // namespace Datakit
