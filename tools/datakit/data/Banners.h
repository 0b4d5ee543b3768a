#pragma once

#include <string>
#include <vector>

namespace Datakit {

// One letter picture of the start or win banner and the advance the banner file gives it.
struct BannerLetter {
  std::string path;  // image path without extension
  char32_t letter;
  int width;
};

inline constexpr int kBannerLetterWidth = 76;
inline constexpr int kBannerLetterHeight = 96;

const std::vector<BannerLetter>& StartBannerLetters();
const std::vector<BannerLetter>& WinBannerLetters();

}  // namespace Datakit
