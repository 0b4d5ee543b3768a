/*
 * Loads display images for the application and reports files that exist but cannot be used.
 * LoadDisplayImage wraps TryLoadDisplayImage and reports only when the failure says the file was
 * found, so a missing file stays silent and the caller just gets null. GetSharedImage goes through
 * the sharedImages cache with a loader that makes a blank drawable image for names starting with
 * '!' and loads a file for any other name.
 */
#include "framework/app/QuorAppBase.h"

#include <cstdio>

#include "framework/app/automation/Trace.h"
#include "framework/files/ImageLoader.h"
#include "framework/graphics/DDImage.h"

namespace Quor {

std::unique_ptr<DDImage> QuorAppBase::LoadDisplayImage(const std::string& path, bool commit) {
  ImageLoadFailure failure;
  std::unique_ptr<DDImage> image = TryLoadDisplayImage(path, commit, failure);
  if (!image && failure.fileFound) ReportUnusableImage(path, failure);
  return image;
}

SharedImageRef QuorAppBase::GetSharedImage(const std::string& path, const std::string& variant, bool& isNew) {
  return sharedImages.Get(path, variant, isNew, [this, &path]() -> std::unique_ptr<DDImage> {
    // Such a name asks for an image to draw into, not for a file.
    if (path.starts_with('!')) return std::make_unique<DDImage>(display.get(), &allImages);
    // Shared images are loaded with commit false.
    return LoadDisplayImage(path, false);
  });
}

std::unique_ptr<DDImage> QuorAppBase::TryLoadDisplayImage(const std::string& path, bool commit,
                                                          ImageLoadFailure& failure) {
  return LoadDDImage(path, commit, display.get(), &allImages, &failure);
}

void QuorAppBase::ReportUnusableImage(const std::string& path, const ImageLoadFailure& failure) {
  // The problem is reported twice: once on stderr and once as a file_unreadable trace event
  // carrying the path and the reason.
  std::fprintf(stderr, "zundo: picture %s cannot be used: %s\n", path.c_str(), failure.reason.c_str());
  JsonValue fields = JsonValue::MakeObject();
  fields["kind"] = JsonValue("image");
  fields["path"] = JsonValue(path);
  fields["reason"] = JsonValue(failure.reason);
  Trace::Event("file_unreadable", fields);
}

}  // namespace Quor
