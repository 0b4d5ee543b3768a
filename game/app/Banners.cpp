/*
 * Loads banner descriptions from XML files into lists of named images with widths, plus a vertical
 * position; gBanners is the process-wide table that the board services hand out.
 */
#include "game/app/Banners.h"

#include <cmath>
#include <optional>
#include <utility>

#include "game/data/XmlDocument.h"

CBanners gBanners;

// When LoadXmlFile yields nothing, both banner and posY are left untouched. Each child is
// appended, so loading twice into the same vector doubles its entries.
void LoadBanner(const std::string& path, const ImageGetter& getImage, std::vector<CBannerImage>& banner,
                float& posY) {
  const std::optional<CXmlElement> root = LoadXmlFile(path);
  if (!root) return;
  if (root->FindAttribute("pos_y") != nullptr) {
    const double readY = root->GetDouble("pos_y", kDefaultBannerPosY);
    // A banner that cannot be placed stays where it was rather than vanish off a NaN.
    if (std::isfinite(readY)) posY = static_cast<float>(readY);
  }
  for (const CXmlElement& child : root->GetChildren()) {
    CBannerImage picture;
    picture.name = child.GetText("name", "");
    const double width = child.GetDouble("width", 0);
    // A non-finite width, such as NaN or infinity, is stored as 0.
    picture.width = std::isfinite(width) ? static_cast<float>(width) : 0.0f;
    picture.image = getImage(picture.name);
    banner.push_back(std::move(picture));
  }
}
