/*
 * Loads font descriptors through FontData and checks what each command sets, how errors stop
 * loading and are reported, which file encodings are read and where descriptors may come from. The
 * fixture supplies FontServices backed by an in-memory map of pictures, so no real image files are
 * needed. The fixture also records every picture path requested and every fatal report, so tests
 * can assert on both. Descriptor text goes in either directly through LoadText with a nominal path
 * or from disk through Load.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/graphics/FontData.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Utf.h"
#include "tests/framework/files/PakTestSupport.h"
#include "tests/framework/graphics/FontTestSupport.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor {
namespace {

using testing::MakeGlyphStrip;

// Font services over a few named pictures, remembering what was asked for and reported.
class FontDataTest : public ::testing::Test {
 protected:
  // Each call builds fresh callbacks that capture this, so the services must not outlive the
  // fixture. loadImage logs every path it is asked for, even one that is missing, and returns null
  // when the map has no entry. Fatal reports are stored as UTF-8 so tests can compare them as
  // plain strings.
  FontServices Services() {
    FontServices services;
    services.loadImage = [this](const std::string& path) -> std::shared_ptr<MemoryImage> {
      requestedImages.push_back(path);
      const auto found = images.find(path);
      return found == images.end() ? nullptr : found->second;
    };
    services.reportFatalError = [this](const std::u16string& text) { reports.push_back(ToUtf8(text)); };
    return services;
  }

  // Keys are full paths as the loader builds them, the descriptor's folder joined to the name in
  // the command. The one strip holds three 4x6 glyph blocks side by side, 12 pixels wide and 6
  // tall.
  std::map<std::string, std::shared_ptr<MemoryImage>> images = {
      {"fonts/glyphs.png", MakeGlyphStrip({0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, 4, 6)}};
  std::vector<std::string> requestedImages;
  std::vector<std::string> reports;
};

// Command names, layer names and layer lookups are matched without regard to case, as the
// lower-case command and "MAIN" below show.
TEST_F(FontDataTest, EveryCommandSetsWhatItNames) {
  FontData data(Services());
  ASSERT_TRUE(data.LoadText("fonts/test.txt",
                            u"SetDefaultPointSize 14;\n"
                            u"Define CHARLIST ('A' 'B' 'V');\n"
                            u"CreateHorzSpanRectList Rects (0 0 4 6) (4 4 4);\n"
                            u"SetCharMap ('a' 'b') ('A' 'B');\n"
                            u"CreateLayer Main;\n"
                            u"LayerSetImage Main 'glyphs.png';\n"
                            u"LayerSetCharOffsets Main ('A' 'B') ((1 -2) (0 3));\n"
                            u"LayerSetImageMap Main CHARLIST Rects;\n"
                            u"LayerSetCharWidths Main CHARLIST (5 6 7);\n"
                            u"LayerSetKerningPairs Main ('AV' 'VA') (-2 -300);\n"
                            u"LayerSetCharOrders Main ('B') (2);\n"
                            u"LayerSetAscent Main 5;\n"
                            u"LayerSetAscentPadding Main 1;\n"
                            u"LayerSetLineSpacingOffset Main 2;\n"
                            u"LayerSetSpacing Main 1;\n"
                            u"LayerSetOffset Main (3 4);\n"
                            u"LayerSetColorMult Main (255 128 0 300);\n"
                            u"LayerSetColorAdd Main (1 2 3 -4);\n"
                            u"layersetdrawmode MAIN 1;\n"
                            u"LayerSetBaseOrder Main -3;\n"
                            u"LayerPointRange Main 10 20;\n"
                            u"LayerSetPointSize Main 12;\n"
                            u"LayerRequireTags Main ('bold');\n"
                            u"LayerExcludeTags Main ('Italic' \"small\");\n"
                            u"CreateLayerFrom Shadow Main;\n"
                            u"LayerSetCharWidths Shadow ('A') (9);\n"));
  EXPECT_TRUE(data.IsLoaded());
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(data.GetDefaultPointSize(), 14);
  EXPECT_EQ(data.GetCharList(), u"ABV");
  // SetCharMap sends 'a' to 'A', and a character with no mapping comes back unchanged.
  EXPECT_EQ(data.MapChar(u'a'), u'A');
  EXPECT_EQ(data.MapChar(u'c'), u'c');

  ASSERT_EQ(data.GetLayers().size(), 2u);
  const FontLayer* main = data.FindLayer(u"main");
  ASSERT_EQ(main, data.GetLayers()[0].get());
  // Picture names are taken relative to the descriptor's folder.
  EXPECT_EQ(requestedImages, std::vector<std::string>{"fonts/glyphs.png"});
  EXPECT_EQ(main->image, images["fonts/glyphs.png"]);
  // The strip has only three colours, and the test expects the picture to be palettised once a
  // layer takes it.
  EXPECT_TRUE(main->image->IsPalettised());

  const CharData* a = main->FindChar(u'A');
  const CharData* b = main->FindChar(u'B');
  const CharData* v = main->FindChar(u'V');
  ASSERT_TRUE(a && b && v);
  // The char map does not give the layer an entry of its own for 'a'; only the listed characters
  // get glyph data.
  EXPECT_EQ(main->FindChar(u'a'), nullptr);
  // CreateHorzSpanRectList starts from (0 0 4 6) and places one rectangle per width in (4 4 4) end
  // to end, so A, B and V start at x 0, 4 and 8, each 4 wide and 6 tall.
  EXPECT_EQ(a->imageRect, (Rect{0, 0, 4, 6}));
  EXPECT_EQ(b->imageRect, (Rect{4, 0, 4, 6}));
  EXPECT_EQ(v->imageRect, (Rect{8, 0, 4, 6}));
  EXPECT_EQ(std::make_pair(a->offsetX, a->offsetY), std::make_pair(1, -2));
  EXPECT_EQ(std::make_pair(b->offsetX, b->offsetY), std::make_pair(0, 3));
  // The lowest glyph bottom: B's six rows moved three down.
  EXPECT_EQ(main->height, 9);
  EXPECT_EQ(std::vector<int32_t>({a->width, b->width, v->width}), std::vector<int32_t>({5, 6, 7}));
  EXPECT_EQ(a->kerning.Get(u'V'), -2);
  EXPECT_EQ(a->kerning.Get(u'B'), 0);
  // A kerning value of -300 does not fit, and the test expects it clamped to -128.
  EXPECT_EQ(v->kerning.Get(u'A'), -128);
  EXPECT_EQ(b->order, 2);
  EXPECT_EQ(main->ascent, 5);
  EXPECT_EQ(main->ascentMargin, 1);
  EXPECT_EQ(main->lineSpacingOffset, 2);
  EXPECT_EQ(main->spacing, 1);
  EXPECT_EQ(std::make_pair(main->offsetX, main->offsetY), std::make_pair(3, 4));
  // Colour components are clamped into 0..255: an alpha of 300 in the multiplier becomes 255, and
  // -4 in the addend becomes 0.
  EXPECT_EQ(main->colourMult, (Color{255, 128, 0, 255}));
  EXPECT_EQ(main->colourAdd, (Color{1, 2, 3, 0}));
  EXPECT_EQ(main->drawMode, 1);
  EXPECT_EQ(main->baseOrder, -3);
  EXPECT_EQ(std::make_pair(main->minPointSize, main->maxPointSize), std::make_pair(10, 20));
  EXPECT_EQ(main->pointSize, 12);
  // Tags are stored in upper case, and either quote style is accepted around them.
  EXPECT_EQ(main->requiredTags, std::vector<std::u16string>{u"BOLD"});
  EXPECT_EQ(main->excludedTags, (std::vector<std::u16string>{u"ITALIC", u"SMALL"}));

  // The copy is deep: its own widths, the original's kerning and everything else, the same picture.
  const FontLayer* shadow = data.FindLayer(u"SHADOW");
  ASSERT_EQ(shadow, data.GetLayers()[1].get());
  EXPECT_EQ(shadow->FindChar(u'A')->width, 9);
  EXPECT_EQ(a->width, 5);
  EXPECT_EQ(shadow->FindChar(u'A')->kerning.Get(u'V'), -2);
  EXPECT_EQ(shadow->FindChar(u'B')->imageRect, b->imageRect);
  EXPECT_EQ(shadow->image, main->image);
  EXPECT_EQ(shadow->colourMult, main->colourMult);
  EXPECT_EQ(shadow->requiredTags, main->requiredTags);
}

// The loader keeps one picture per resolved path. Two layers naming 'glyphs.png' share one object,
// and the path is requested only once. 'more/glyphs.png' resolves under the descriptor folder to a
// different path and picture.
TEST_F(FontDataTest, LayersNamingOnePictureShareIt) {
  images["fonts/more/glyphs.png"] = MakeGlyphStrip({0xFFFFFFFF}, 2, 2);
  FontData data(Services());
  ASSERT_TRUE(data.LoadText("fonts/test.txt",
                            u"CreateLayer A; CreateLayer B; CreateLayer C;"
                            u"LayerSetImage A 'glyphs.png'; LayerSetImage B 'glyphs.png';"
                            u"LayerSetImage C 'more/glyphs.png';"));
  EXPECT_EQ(requestedImages, (std::vector<std::string>{"fonts/glyphs.png", "fonts/more/glyphs.png"}));
  EXPECT_EQ(data.FindLayer(u"A")->image, data.FindLayer(u"B")->image);
  EXPECT_NE(data.FindLayer(u"A")->image, data.FindLayer(u"C")->image);
}

TEST_F(FontDataTest, EachMistakeStopsWithItsMessage) {
  struct Case {
    std::u16string command;
    std::u16string message;
  };
  const Case cases[] = {
      {u"Frobnicate 1 2", u"Unknown Command"},
      {u"CreateLayer", u"Invalid Number of Parameters"},
      {u"SetDefaultPointSize", u"Invalid Number of Parameters"},
      {u"LayerSetAscent A 1 2", u"Invalid Number of Parameters"},
      {u"LayerPointRange A 1", u"Invalid Number of Parameters"},
      {u"CreateLayer a", u"Layer Already Exists"},
      {u"CreateLayerFrom A B", u"Layer Already Exists"},
      {u"CreateLayerFrom C B", u"Undefined Layer"},
      {u"LayerSetAscent B 1", u"Undefined Layer"},
      {u"LayerSetAscent (A) 1", u"Invalid Paramater Type"},
      {u"LayerSetAscent A one", u"Invalid Paramater Type"},
      {u"SetDefaultPointSize 1.5", u"Invalid Paramater Type"},
      {u"LayerSetOffset A (1 2 3)", u"Invalid Paramater Type"},
      {u"LayerSetColorMult A (1 2 3)", u"Invalid Paramater Type"},
      {u"LayerSetKerningPairs A ('abc') (1)", u"Invalid Paramater Type"},
      {u"LayerSetImage A glyphs", u"Invalid Paramater Type"},
      {u"LayerSetCharWidths A ('a' 'b') (1)", u"List Size Mismatch"},
      {u"LayerSetCharOrders A ('a') (1 2)", u"List Size Mismatch"},
      {u"SetCharMap ('a') ('b' 'c')", u"List Size Mismatch"},
      {u"LayerSetCharWidths A Chars (1)", u"Unable to Dereference \"Chars"},
      {u"LayerSetImageMap A ('a') ((0 0 1 1))", u"Layer image not set"},
      {u"LayerSetImage A 'missing.png'", u"Failed to Load Image"},
      {u"LayerSetImage A 'glyphs.png'; LayerSetImageMap A ('a') ((10 0 3 6))",
       u"Image rectangle out of bounds"},
      {u"LayerSetImage A 'glyphs.png'; LayerSetImageMap A ('a') ((0 -1 1 1))",
       u"Image rectangle out of bounds"},
      {u"LayerSetImage A 'glyphs.png'; LayerSetImageMap A ('a' 'b') ((0 0 1 1))", u"List Size Mismatch"},
  };
  // A fresh FontData per case means a layer left by one case cannot cause "Layer Already Exists"
  // in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.command));
    FontData data(Services());
    // In the bounds cases the strip is 12x6: a rectangle at x 10 with width 3 ends at 13, past the
    // right edge, and y -1 lies above the top.
    EXPECT_FALSE(data.LoadText("fonts/test.txt", u"CreateLayer A;\n" + c.command + u";\nCreateLayer Z;"));
    ASSERT_TRUE(data.GetError().has_value());
    EXPECT_EQ(ToUtf8(data.GetError()->message), ToUtf8(c.message));
    EXPECT_EQ(data.GetError()->line, 2);
    EXPECT_EQ(data.FindLayer(u"Z"), nullptr);
  }
}

TEST_F(FontDataTest, AnErrorIsReportedOnceAsAFatalErrorAndKeepsWhatCameBefore) {
  FontData data(Services());
  EXPECT_FALSE(data.LoadText("fonts/test.txt",
                             u"CreateLayer A;\nLayerSetAscent A 7;\n\n  Bogus 'x' (1 2);\nCreateLayer B;"));
  const std::string expected =
      "Font Descriptor Error in fonts/test.txt\r\nUnknown Command on Line 4:\r\n\r\nBogus 'x' (1 2)";
  EXPECT_EQ(reports, std::vector<std::string>{expected});
  EXPECT_EQ(ToUtf8(data.GetErrorText()), expected);
  // Layer A and its ascent, set before the error, survive, but the font as a whole is not marked
  // as loaded.
  EXPECT_FALSE(data.IsLoaded());
  ASSERT_NE(data.FindLayer(u"A"), nullptr);
  EXPECT_EQ(data.FindLayer(u"A")->ascent, 7);
  EXPECT_EQ(data.FindLayer(u"B"), nullptr);
}

// A damaged descriptor may hold a line of any length; the report quotes only its start.
TEST_F(FontDataTest, TheReportQuotesOnlyTheStartOfAHugeCommand) {
  // The command is over a million characters long. The report must stay under 300 bytes and end
  // with "xxx...", so the quote is cut and marked with an ellipsis.
  FontData data(Services());
  const std::u16string hugeCommand = u"Bogus " + std::u16string(1 << 20, u'x');
  EXPECT_FALSE(data.LoadText("fonts/test.txt", u"CreateLayer A;\n" + hugeCommand + u";"));
  ASSERT_EQ(reports.size(), 1u);
  const std::string expectedStart =
      "Font Descriptor Error in fonts/test.txt\r\nUnknown Command on Line 2:\r\n\r\nBogus xxx";
  EXPECT_EQ(reports[0].substr(0, expectedStart.size()), expectedStart);
  EXPECT_LT(reports[0].size(), 300u);
  EXPECT_TRUE(reports[0].ends_with("xxx...")) << reports[0];
}

// Descriptor files in each encoding the loader accepts: the same font, with a character beyond ASCII.
TEST_F(FontDataTest, ReadsDescriptorFilesInEveryEncoding) {
  const Platform::Testing::TempDir folder;
  const std::string descriptorPath = folder.File("font.txt");
  images[folder.File("glyphs.png")] = MakeGlyphStrip({0xFFFF0000}, 4, 6);

  // Builds UTF-16 bytes by hand: a byte-order mark, FE FF for big-endian or FF FE for
  // little-endian, then each code unit split into high and low bytes in that order.
  const auto utf16 = [](const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
      const char high = static_cast<char>(c >> 8);
      const char low = static_cast<char>(c & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  // The UTF-16 cases also use CR LF line endings, which the loader must accept between commands.
  const std::u16string wide =
      u"CreateLayer Main;\r\nLayerSetImage Main 'glyphs.png';\r\n"
      u"LayerSetImageMap Main ('\u0436') ((0 0 4 6));\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    char16_t character;
  };
  // In the single-byte case, byte E9 is expected to read as the character U+00E9.
  const Case cases[] = {
      {"UTF-16 little-endian", utf16(wide, false), u'\u0436'},
      {"UTF-16 big-endian", utf16(wide, true), u'\u0436'},
      {"single bytes",
       "CreateLayer Main;\nLayerSetImage Main 'glyphs.png';\nLayerSetImageMap Main ('\xE9') ((0 0 4 6));",
       u'\u00E9'},
  };
  // The same file path is rewritten for each case, and a new FontData reads it through Load rather
  // than LoadText.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::Testing::WriteTextFile(descriptorPath, c.bytes);
    FontData data(Services());
    ASSERT_TRUE(data.Load(descriptorPath)) << ToUtf8(data.GetErrorText());
    ASSERT_NE(data.FindLayer(u"Main"), nullptr);
    EXPECT_NE(data.FindLayer(u"Main")->FindChar(c.character), nullptr);
  }
}

// Descriptors are always loose files; a packed one is not looked at.
TEST_F(FontDataTest, DescriptorsAreReadFromRealFilesNeverFromTheArchive) {
  const Testing::TempFolder folder;
  folder.Write("fonts/loose.txt", "CreateLayer Main;");
  const std::unique_ptr<PakInterface> layer =
      Testing::LayerWithArchive(folder, {{"fonts/packed.txt", "CreateLayer Main;"}});
  const ScopedPakInterface published(layer.get());
  FontData loose(Services());
  EXPECT_TRUE(loose.Load("fonts/loose.txt"));
  FontData packed(Services());
  EXPECT_FALSE(packed.Load("fonts/packed.txt"));
  EXPECT_EQ(reports, std::vector<std::string>{"Font Descriptor Error in fonts/packed.txt\r\nFile Not Found"});
}

// The report names the path exactly as given, followed by "File Not Found" on its own line.
TEST_F(FontDataTest, AMissingDescriptorIsReported) {
  FontData data(Services());
  EXPECT_FALSE(data.Load("/nonexistent/fonts/none.txt"));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "Font Descriptor Error in /nonexistent/fonts/none.txt\r\nFile Not Found"});
}

}  // namespace
}  // namespace Quor
