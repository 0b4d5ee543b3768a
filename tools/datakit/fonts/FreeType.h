#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace Datakit {

// The DejaVu faces the kit draws its letters with (package fonts-dejavu-core).
enum class Typeface { Sans, SansBold, SansCondensedBold, Serif, SerifBold };

// A FreeType face opened from the system's DejaVu files; null `Face()` when the file is missing.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(Typeface typeface);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face Face() const { return face; }
  const std::string& Path() const { return path; }

 private:
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
};

}  // namespace Datakit
