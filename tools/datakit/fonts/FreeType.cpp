/*
 * Opens one DejaVu face for a Typeface by joining DATAKIT_FONT_DIR and its file name, then
 * starting a FreeType library and loading face 0.
 */
#include "tools/datakit/fonts/FreeType.h"

namespace Datakit {

namespace {

const char* FileOf(Typeface typeface) {
  switch (typeface) {
    case Typeface::Sans: return "DejaVuSans.ttf";
    case Typeface::SansBold: return "DejaVuSans-Bold.ttf";
    case Typeface::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Typeface::Serif: return "DejaVuSerif.ttf";
    case Typeface::SerifBold: return "DejaVuSerif-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}

}  // namespace

FreeTypeFace::FreeTypeFace(Typeface typeface) : path(std::string(DATAKIT_FONT_DIR) + "/" + FileOf(typeface)) {
  if (FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    return;
  }
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) face = nullptr;
}

FreeTypeFace::~FreeTypeFace() {
  // The face belongs to the library, so it is released first; a pointer a failed constructor step
  // left null is skipped.
  if (face != nullptr) FT_Done_Face(face);
  if (library != nullptr) FT_Done_FreeType(library);
}

}  // namespace Datakit
