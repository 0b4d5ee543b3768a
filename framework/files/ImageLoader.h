#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/files/ImageDecoders.h"

namespace Quor {

class DDImage;
class DDInterface;
class ImageRegistry;

// The colour of pictures that exist only as an alpha companion: white, shaped by the companion.
inline constexpr uint32_t kAlphaOnlyColour = 0xFFFFFF;

// Why a picture did not load.
struct ImageLoadFailure {
  // True when a file of the picture exists but cannot be used (damaged, foreign, too large); false when
  // there is no file of it at all.
  bool fileFound = false;
  // The first file found and why it failed, or that no file was found.
  std::string reason;
};

// Loads a picture through the file layer (archive first, then disk). `path` usually has no extension:
// then ".tga", ".jpg", ".png", ".gif", ".j2k" and ".jp2" are tried in this order and the first file that
// decodes wins; with one of these extensions only that file is tried.
//
// With `withAlphaCompanion`, a greyscale companion picture supplies the alpha channel: "dir/_name" or,
// failing that, "dir/name_" (extensions searched the same way). Its blue channel becomes the alpha of a
// colour picture of the same size (one of another size is ignored); a companion without a colour picture
// becomes a white picture with that alpha.
//
// Null when nothing loads; `failure`, when given, then says why. A missing companion is not a failure.
std::unique_ptr<DecodedImage> LoadImageFile(const std::string& path, bool withAlphaCompanion,
                                            ImageLoadFailure* failure = nullptr);

// LoadImageFile with companions, as a new display-backed image registered with `registry` (either may be
// null), named by `path`, its pixels committed when `commit` is set.
std::unique_ptr<DDImage> LoadDDImage(const std::string& path, bool commit, DDInterface* display,
                                     ImageRegistry* registry, ImageLoadFailure* failure = nullptr);

}  // namespace Quor
