#pragma once

#include <filesystem>
#include <string>

#include "tools/datakit/core/Kit.h"

namespace Datakit {

struct PublishResult {
  bool ok = false;
  size_t diskFiles = 0;
  size_t packedFiles = 0;
  uintmax_t totalBytes = 0;
  std::string error;
};

// Writes a finished kit as a data root at `outDir`. The tree is built in a folder beside `outDir` and
// only then renamed into place, so a failure leaves any earlier kit untouched. Unless `plain`, the
// packable files go into "main.pak" instead of loose files.
PublishResult PublishKit(const Kit& kit, const std::filesystem::path& outDir, bool plain);

}  // namespace Datakit
