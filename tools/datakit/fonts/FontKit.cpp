#include "tools/datakit/fonts/FontKit.h"

#include <string>
#include <vector>

#include "framework/platform/Utf.h"
#include "tools/datakit/art/Canvas.h"
#include "tools/datakit/core/Encoding.h"
#include "tools/datakit/fonts/GlyphAtlas.h"

namespace Datakit {

namespace {

enum class Coverage { Texts, Numbers };

struct FontSpec {
  const char* descriptor;  // path of the descriptor; the picture sits beside it
  const char* picture;
  GlyphStyle style;
  Coverage coverage;
  // For number fonts: the characters beside the digits.
  const char16_t* extra;
  int lineSpacingOffset;
};

const std::vector<FontSpec>& Specs() {
  using namespace Palette;
  static const std::vector<FontSpec> specs = {
      {"fonts/simplefont.txt", "simplefont.png",
       {Typeface::SansBold, 16, kParchment.Shade(0.5), kGold, kInk, 2}, Coverage::Texts, u"", 0},
      {"fonts/simpleFont_green.txt", "simpleFont_green.png",
       {Typeface::SansBold, 16, kLeafLight.Shade(0.3), kLeaf, kLeafDark.Shade(-0.5), 2}, Coverage::Texts, u"", 0},
      {"fonts/simplefont_small.txt", "simplefont_small.png",
       {Typeface::SansBold, 12, kParchment.Shade(0.5), kParchment, kInk, 1}, Coverage::Texts, u"", 0},
      {"fonts/simplefont_big.txt", "simplefont_big.png",
       {Typeface::SansBold, 30, kGold.Shade(0.5), kFire, kInk, 2}, Coverage::Numbers, u" :+-./%x", 0},
      {"fonts/simplefont_med.txt", "simplefont_med.png",
       {Typeface::SansBold, 18, kParchment.Shade(0.5), kGold.Shade(0.3), kInk, 2}, Coverage::Texts, u"", 0},
      {"fonts/dialogsFont.txt", "dialogsFont.png",
       {Typeface::Serif, 15, kWoodDark.Shade(-0.3), kInk, kParchment, 0}, Coverage::Texts, u"", 2},
      {"fonts/tipsFont.txt", "tipsFont.png",
       {Typeface::Sans, 14, kParchment.Shade(0.6), kParchment, kInk, 1}, Coverage::Texts, u"", 2},
      {"fonts/snowFont.txt", "snowFont.png",
       {Typeface::SansBold, 14, kWhite, kIce, kDeepWater, 1}, Coverage::Numbers, u" \u043C", 0},
      {"fonts/fogFont.txt", "fogFont.png",
       {Typeface::SansBold, 14, kWhite, kFog, kMagic.Shade(-0.5), 1}, Coverage::Numbers, u" ", 0},
      {"fonts/scoresFont.txt", "scoresFont.png",
       {Typeface::SansBold, 20, kWhite, kGold, kInk, 2}, Coverage::Numbers, u" +-:.%x", 0},
      {"fonts/headlinefont.txt", "headlinefont.png",
       {Typeface::SerifBold, 22, Rgb::Hex(0x8A2A1A), kWoodDark, kParchment.Shade(0.4), 1}, Coverage::Texts, u"", 0},
  };
  return specs;
}

// What a player may type into a name, besides whatever the texts use: Latin with its Western
// European letters and the Russian alphabet.
std::set<char32_t> NameCharacters() {
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c <= 0x7E; ++c) characters.insert(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.insert(c);
  characters.insert(0x401);
  for (char32_t c = 0x410; c <= 0x44F; ++c) characters.insert(c);
  characters.insert(0x451);
  return characters;
}

std::vector<char32_t> CharactersOf(const FontSpec& design, const std::set<char32_t>& textCharacters) {
  std::set<char32_t> characters;
  if (design.coverage == Coverage::Texts) {
    characters = NameCharacters();
    characters.insert(textCharacters.begin(), textCharacters.end());
  } else {
    for (char32_t c = U'0'; c <= U'9'; ++c) characters.insert(c);
    for (const char16_t* c = design.extra; *c != 0; ++c) characters.insert(*c);
  }
  return {characters.begin(), characters.end()};
}

// A quoted character token: quotes and backslashes inside quotes are escaped.
std::u16string Quoted(char32_t c) {
  std::u16string token = u"'";
  if (c == U'\'' || c == U'\\') token += u'\\';
  token += static_cast<char16_t>(c);
  return token + u"'";
}

std::u16string Number(int value) { return Quor::ToUtf16(std::to_string(value)); }

// The descriptor: one layer, no tags or point ranges, so the font always draws at its own size. Lists
// stay on one line each, so no line can start with '#' and read as a comment.
std::u16string Descriptor(const FontSpec& design, const GlyphAtlas& atlas) {
  std::u16string chars, rects, widths, offsets;
  for (const GlyphCell& cell : atlas.cells) {
    const std::u16string gap = chars.empty() ? u"" : u" ";
    chars += gap + Quoted(cell.character);
    rects += gap + u"(" + Number(cell.x) + u" " + Number(cell.y) + u" " + Number(cell.width) + u" " +
             Number(cell.height) + u")";
    widths += gap + Number(cell.advance);
    offsets += gap + u"(" + Number(cell.offsetX) + u" 0)";
  }
  const std::u16string name = Quor::ToUtf16(design.descriptor);
  std::u16string text = u"# " + name + u": glyphs rendered from DejaVu by the Zundo data kit\n";
  text += u"Define CHARLIST (" + chars + u");\n";
  text += u"SetDefaultPointSize " + Number(design.style.pixelSize) + u";\n";
  text += u"CreateLayer Main;\n";
  text += u"LayerSetImage Main \"" + Quor::ToUtf16(design.picture) + u"\";\n";
  text += u"LayerSetAscent Main " + Number(atlas.ascent) + u";\n";
  text += u"LayerSetLineSpacingOffset Main " + Number(design.lineSpacingOffset) + u";\n";
  text += u"LayerSetImageMap Main CHARLIST (" + rects + u");\n";
  text += u"LayerSetCharWidths Main CHARLIST (" + widths + u");\n";
  text += u"LayerSetCharOffsets Main CHARLIST (" + offsets + u");\n";
  return text;
}

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace

void AddFonts(Kit& kit, const std::set<char32_t>& textCharacters) {
  for (const FontSpec& design : Specs()) {
    const GlyphAtlas atlas = RenderGlyphs(design.style, CharactersOf(design, textCharacters));
    for (const char32_t missing : atlas.missing) {
      // A space-like character without a glyph is still drawable as an empty advance; anything else
      // would vanish from the texts.
      kit.Fail(design.descriptor, "DejaVu has no glyph for U+" + std::to_string(static_cast<uint32_t>(missing)));
    }
    if (atlas.cells.empty()) continue;
    kit.Add(Folder(design.descriptor) + design.picture, EncodeRgbaPng(atlas.width, atlas.height, atlas.rgba),
            Storage::Packable);
    kit.Add(design.descriptor, ToUtf16LeFile(Descriptor(design, atlas)), Storage::Disk);
  }
}

}  // namespace Datakit
