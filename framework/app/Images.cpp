#include "framework/app/QuorAppBase.h"

#include "framework/files/ImageLoader.h"
#include "framework/graphics/DDImage.h"

namespace Quor {

std::unique_ptr<DDImage> QuorAppBase::LoadDisplayImage(const std::string& path, bool commit) {
  return LoadDDImage(path, commit, display.get(), &allImages);
}

}  // namespace Quor
