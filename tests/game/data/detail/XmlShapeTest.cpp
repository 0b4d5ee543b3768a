#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>

#include "game/data/detail/XmlShape.h"

namespace {

// Nesting of elements in the library's tree, counting every element.
int TreeDepth(const TiXmlNode& node) {
  int deepest = 0;
  for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
    deepest = std::max(deepest, TreeDepth(*child));
  return deepest + (node.ToElement() ? 1 : 0);
}

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

}  // namespace

TEST(XmlShapeTest, DeepNestingIsRefusedBeforeTheLibrarySeesIt) {
  EXPECT_FALSE(MeasureXmlShape(Nested(300'000), {}));
  EXPECT_EQ(MeasureXmlShape(Nested(40), {})->depth, 40);
  EXPECT_EQ(MeasureXmlShape("<a><b/><b x='1'/></a>", {})->depth, 1) << "empty elements open nothing";
}

TEST(XmlShapeTest, AnElementWithTensOfThousandsOfAttributesIsRefused) {
  std::string element = "<root";
  for (int i = 0; i < 20'000; ++i) element += " a" + std::to_string(i) + "=\"\"";
  EXPECT_FALSE(MeasureXmlShape(element + "/>", {}));
  EXPECT_EQ(MeasureXmlShape("<a x='1' y='2' z='3'/>", {})->attributeChecks, 3);
}

// Random documents built from the pieces where parsers differ: quotes, references that jump to the next
// semicolon, comments, sections, declarations, stray brackets. Whatever the walk accepts, the library must
// read no deeper than the walk says, and both must agree on which documents are errors. A strict walk
// accepts only documents the library reads without an error.
TEST(XmlShapeTest, WalksDocumentsExactlyAsTheLibraryParsesThem) {
  // clang-format off
  const std::vector<std::string> pieces = {
      "<a>", "</a>", "<b x='1'>", "</b>", "<a/>", "<b y=\"&amp;\">", "/>", ">", "<", "</", "\"", "'", "=", " ",
      "&#x", "&#", ";", "x", "1", "<!--", "-->", "<![CDATA[", "]]>", "<?xml", "?>", "<?xml version='1'>", "<!D",
      "text", "&lt;", "\n", "a", "_", "<a z=q>", "<a\tz = 'w' >", "\xC3", "&", "</a >", "<_>", "</_>"};
  // clang-format on
  const CXmlLimits loose = {.depth = 1000, .attributeChecks = 1'000'000};
  CXmlLimits strict = loose;
  strict.strictMarkup = true;
  std::mt19937 random(20240611);
  int accepted = 0;
  int acceptedStrictly = 0;
  for (int round = 0; round < 20'000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    const std::optional<CXmlShape> shape = MeasureXmlShape(text, loose);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_EQ(shape.has_value(), !document.Error()) << text;
    if (MeasureXmlShape(text, strict)) {
      ASSERT_TRUE(shape) << text;
      ++acceptedStrictly;
    }
    if (!shape) continue;
    ++accepted;
    // The library's recursion reaches one element below the deepest one with content.
    ASSERT_LE(TreeDepth(document), shape->depth + 1) << text;
  }
  EXPECT_GT(accepted, 1000) << "the pieces should make enough readable documents";
  EXPECT_GT(accepted - acceptedStrictly, 100) << "the pieces should make enough loosely written documents";
}
