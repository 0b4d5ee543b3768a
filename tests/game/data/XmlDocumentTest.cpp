/*
 * Tests the XML layer that data files and the players' store share. ParseXml builds a CXmlElement
 * tree of element names and attributes and drops text. It refuses malformed input, and input
 * beyond a CXmlLimits bound. FormatXml, CanWriteXml and SaveXmlFile write trees back, and
 * LoadXmlFile reads from disk. Describe flattens a tree into one string so a whole parse or round
 * trip is compared in one assertion; Repeat, Nested and WithAttributes build inputs of a chosen
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include "game/data/TextNumber.h"
#include "game/data/XmlDocument.h"
#include "game/players/detail/ProfilesXml.h"
#include "tests/framework/platform/TempDir.h"

namespace {

using Quor::Platform::Testing::ReadTextFile;
using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Nested(3) gives "<a><a><a></a></a></a>", three levels deep.
std::string Nested(int depth) { return Repeat("<a>", depth) + Repeat("</a>", depth); }

// WithAttributes(2) gives <root a0="" a1=""/>; the names differ, so only the count can make it
// fail.
std::string WithAttributes(int count) {
  std::string element = "<root";
  for (int i = 0; i < count; ++i) element += " a" + std::to_string(i) + "=\"\"";
  return element + "/>";
}

// Names and values of a tree, depth first, to compare two trees in one assertion.
std::string Describe(const CXmlElement& element) {
  // Attribute values are bracketed so empty values still show, and every element closes with "</>"
  // so both sibling order and nesting appear in the text.
  std::string text = "<" + element.GetName();
  for (const CXmlAttribute& attribute : element.GetAttributes())
    text += " " + attribute.name + "=[" + attribute.value + "]";
  text += ">";
  for (const CXmlElement& child : element.GetChildren()) text += Describe(child);
  return text + "</>";
}

}  // namespace

TEST(XmlDocumentTest, ReadsElementsAndAttributesInOrderAndIgnoresText) {
  // The declaration, comment, free text and CDATA section parse but leave nothing in the tree, and
  // entity references in mid are decoded.
  const std::optional<CXmlElement> root = ParseXml(
      "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n"
      "<!-- a level -->\n"
      "<level zeta=\"1\" alpha='two' mid=\"&lt;&amp;&gt;&quot;\">\n"
      "  some text\n"
      "  <item n=\"first\"/><![CDATA[ <not> ]]>\n"
      "  <other/>\n"
      "  <item n=\"second\"><deep/></item>\n"
      "</level>\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(Describe(*root),
            "<level zeta=[1] alpha=[two] mid=[<&>\"]>"
            "<item n=[first]></><other></><item n=[second]><deep></></></>");

  // Lookups by name give the first match; by index any child.
  ASSERT_NE(root->FindChild("item"), nullptr);
  EXPECT_EQ(*root->FindChild("item")->FindAttribute("n"), "first");
  EXPECT_EQ(root->FindChild("deep"), nullptr) << "Only direct children are looked up.";
  // ChildAt counts element children only: item, other, item. Index 2 is therefore the second item
  // and index 3 is past the end.
  ASSERT_NE(root->ChildAt(2), nullptr);
  // GetText reads an attribute by name and returns the second argument when the attribute is
  // absent.
  EXPECT_EQ(root->ChildAt(2)->GetText("n", ""), "second");
  EXPECT_EQ(root->ChildAt(3), nullptr);
  EXPECT_EQ(root->FindAttribute("missing"), nullptr);
  EXPECT_EQ(root->GetText("missing", "fallback"), "fallback");
}

TEST(XmlDocumentTest, AttributeLookupGivesTheFirstOfTwoSameNames) {
  CXmlElement element("e");
  // AddChild returns a reference to the child stored in the tree, so SetAttribute changes that
  // child and not a temporary.
  element.AddChild(CXmlElement("c")).SetAttribute("k", "1");
  element.AddChild(CXmlElement("c")).SetAttribute("k", "2");
  EXPECT_EQ(element.FindChild("c")->GetInt("k", -1), 1);
  // Setting an existing name replaces its value in place.
  element.SetAttribute("a", "1");
  element.SetAttribute("b", "2");
  element.SetAttribute("a", "3");
  ASSERT_EQ(element.GetAttributes().size(), 2u);
  EXPECT_EQ(element.GetAttributes()[0].value, "3");
}

TEST(XmlDocumentTest, NumbersReadAsTheCLibraryReadsThem) {
  struct NumberCase {
    const char* text;
    int integer;
    double real;
    bool whole;
  };
  // Values beyond the int32 range clamp to INT32_MAX or INT32_MIN as integers, while the double
  // keeps them. whole is TextToInt's flag, so any text that is not a full decimal integer clears
  // it.
  const NumberCase cases[] = {
      {"12", 12, 12.0, true},
      {"  -7 ", -7, -7.0, true},
      {"+3", 3, 3.0, true},
      {"2.5", 2, 2.5, false},  // whole as a double, not as an integer
      {"abc", 0, 0.0, false},
      {"", 0, 0.0, false},
      {"12abc", 12, 12.0, false},
      {"0x10", 0, 16.0, false},  // integers are decimal; strtod takes hexadecimal
      {"1e3", 1, 1000.0, false},
      {"99999999999", INT32_MAX, 99999999999.0, false},
      {"-99999999999", INT32_MIN, -99999999999.0, false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    CXmlElement element("e");
    element.SetAttribute("n", c.text);
    // GetInt returns the leading number even when the text is not whole, so "12abc" gives 12 and
    // "abc" gives 0, not the fallback 99.
    EXPECT_EQ(element.GetInt("n", 99), c.integer);
    EXPECT_DOUBLE_EQ(element.GetDouble("n", 99.0), c.real);
    EXPECT_EQ(TextToInt(c.text).whole, c.whole);
  }
  // TextToDouble judges wholeness by the floating grammar, so "2.5" and "1e3" are whole here
  // though not as integers.
  EXPECT_TRUE(TextToDouble("2.5").whole);
  EXPECT_TRUE(TextToDouble("1e3").whole);
  EXPECT_FALSE(TextToDouble("1e999").whole) << "Overflow is out of range.";
  EXPECT_TRUE(std::isnan(TextToDouble("nan").value));

  const CXmlElement empty("e");
  EXPECT_EQ(empty.GetInt("n", 99), 99) << "Absent attributes give the caller's value.";
  EXPECT_DOUBLE_EQ(empty.GetDouble("n", 1.5), 1.5);
}

TEST(XmlDocumentTest, RejectsWhatIsNotAWellFormedDocument) {
  // Each text fails for one reason. The reasons are: nothing at all, no element, an unclosed or
  // mismatched tag, an unterminated quote, a repeated attribute name, trailing markup, an unclosed
  // comment, a declaration inside an element, an unterminated declaration, or a NUL before the
  // root.
  const std::string cases[] = {
      "",
      "   ",
      "plain text",
      "<a>",
      "<a></b>",
      "<a b=\"1></a>",
      "<a b=\"1\" b=\"2\"/>",
      "<a/><",
      "<!-- never closed <a/>",
      "<?xml version=\"1.0\"?><a><?xml version=\"1.0\"?></a>",
      "<?xml version=\"1.0\"",
      std::string("\0<a/>", 5),
  };
  for (const std::string& text : cases) EXPECT_FALSE(ParseXml(text)) << text;

  // The parser stops at a NUL byte; a byte-order mark from an editor is skipped.
  EXPECT_TRUE(ParseXml(std::string("<a/>\0<b", 7)));
  EXPECT_TRUE(ParseXml("\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>"));
}

TEST(XmlDocumentTest, DeepOrWideHostileDocumentsAreRefusedWithoutExhaustingTheParser) {
  // Every nesting case reaches 200000 levels through a different construct. "<a><!x </a>>" opens
  // an element each time and never closes one.
  const int deep = 200000;
  // One element carrying 100000 distinct attributes.
  std::string manyAttributes = "<a ";
  for (int i = 0; i < 100000; ++i) manyAttributes += "k" + std::to_string(i) + "=\"\" ";
  manyAttributes += "/>";
  const std::string cases[] = {
      Repeat("<a>", deep) + Repeat("</a>", deep),
      // Quoted values, comments and other markup that hold tags must not hide how deep elements nest.
      Repeat("<a x=\"/>\">", deep) + Repeat("</a>", deep),
      Repeat("<a x='</a>'>", deep) + Repeat("</a>", deep),
      Repeat("<a><!-- </a> -->", deep) + Repeat("</a>", deep),
      Repeat("<a><![CDATA[</a>]]>", deep) + Repeat("</a>", deep),
      Repeat("<a><!x </a>>", deep),
      manyAttributes,
      Repeat("<a/>", 1000000),
  };
  // Only the first 40 characters go into a failure message, since the texts run to megabytes.
  for (const std::string& text : cases) EXPECT_FALSE(ParseXml(text)) << text.substr(0, 40);

  // A nesting any game file could have is fine.
  EXPECT_TRUE(ParseXml(Repeat("<a>", 20) + Repeat("</a>", 20)));
}

// The data files and the players' store read through the same parser, each within its own limits.
TEST(XmlDocumentTest, EachReaderRefusesWhatGoesBeyondItsOwnLimits) {
  struct LimitCase {
    const char* what;
    std::string text;
    // Refers to one of the two named limit sets, which outlive the table.
    const CXmlLimits& limits;
    bool readable;
  };
  const CXmlLimits& data = kDataFileLimits;
  const CXmlLimits& store = kProfilesXmlLimits;
  // longest is exactly data.bytes long: four bytes of "<a/>" plus data.bytes - 4 spaces. One more
  // space puts it one byte over the data limit.
  const std::string longest = "<a/>" + std::string(data.bytes - 4, ' ');
  // Each bound is tested at the last accepted and the first refused value: data allows nesting 32
  // and 256 attributes, the store nesting 64. The store also accepts the open markup, open
  // comment, inner declaration and extra byte that the data limits refuse.
  const LimitCase cases[] = {
      {"data nesting", Nested(32), data, true},
      {"data nesting", Nested(33), data, false},
      {"data attributes", WithAttributes(256), data, true},
      {"data attributes", WithAttributes(257), data, false},
      {"data size", longest, data, true},
      {"data size", longest + " ", data, false},
      {"data markup left open", "<a/><", data, false},
      {"data comment left open", "<a/><!-- x", data, false},
      {"data inner declaration", "<a><?xml version='1.0'?></a>", data, false},
      // Far beyond what the library's recursion survives on an 8 MB stack.
      {"store nesting", Nested(300'000), store, false},
      {"store nesting", "<root>" + std::string(300'000, '<') + "a>", store, false},
      {"store nesting", Nested(40), store, true},
      {"store nesting", Nested(64), store, true},
      {"store nesting", Nested(65), store, false},
      {"store attributes", WithAttributes(20'000), store, false},
      {"store attributes", WithAttributes(300), store, true},
      {"store size", longest + " ", store, true},
      {"store markup left open", "<a/><", store, true},
      {"store comment left open", "<a/><!-- x", store, true},
      {"store inner declaration", "<a><?xml version='1.0'?></a>", store, true},
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(ParseXml(c.text, c.limits).has_value(), c.readable) << c.what << ": " << c.text.substr(0, 40);
  }
}

TEST(XmlDocumentTest, Windows1251BytesPassThroughUnchanged) {
  const std::string russian = "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB9";
  const std::optional<CXmlElement> root = ParseXml("<root name=\"" + russian + "\"/>");
  ASSERT_TRUE(root);
  // The high bytes come back from GetText byte for byte, so the parser does not re-encode
  // attribute values.
  EXPECT_EQ(root->GetText("name", ""), russian);
}

TEST(XmlDocumentTest, WritesADocumentThatReadsBackTheSame) {
  // The tree holds what the writer must escape or keep: markup characters, both quote kinds, high
  // bytes, an empty value, nesting three deep, and a child with neither attributes nor children.
  CXmlElement root("root");
  root.SetAttribute("plain", "value");
  root.SetAttribute("markup", "<tag> & \"quoted\" 'single'");
  root.SetAttribute("cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2");
  root.SetAttribute("empty", "");
  CXmlElement& user = root.AddChild(CXmlElement("user"));
  user.SetAttribute("level", "12");
  user.AddChild(CXmlElement("medals")).AddChild(CXmlElement("level_12")).SetAttribute("medal_0", "gold");
  root.AddChild(CXmlElement("hall_of_fame"));

  ASSERT_TRUE(CanWriteXml(root));
  const std::string text = FormatXml(root);
  // rfind from position 0 matches only at the start, so the declaration must be the first thing
  // written.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>", 0), 0u)
      << text;
  const std::optional<CXmlElement> readBack = ParseXml(text);
  ASSERT_TRUE(readBack) << text;
  // Comparing descriptions means the round trip must keep every name, value and the order of
  // attributes and children.
  EXPECT_EQ(Describe(*readBack), Describe(root));
}

TEST(XmlDocumentTest, RefusesToWriteNamesThatCannotBeReadBack) {
  // Each name breaks the XML name rule: it is empty, starts with a digit or hyphen, or holds a
  // space, '<' or '='. Each is tried as an element name and as an attribute on a nested child, so
  // the check must walk the whole tree.
  for (const std::string name : {"", "1st", "a b", "a<b", "a=b", "-x"}) {
    CXmlElement asElement(name);
    EXPECT_FALSE(CanWriteXml(asElement)) << name;
    CXmlElement asAttribute("root");
    asAttribute.AddChild(CXmlElement("child")).SetAttribute(name, "1");
    EXPECT_FALSE(CanWriteXml(asAttribute)) << name;
  }
  // Some versions of the library write "&#x" through unescaped, as the start of a character reference.
  CXmlElement reference("root");
  reference.AddChild(CXmlElement("child")).SetAttribute("mark", "&#x41;");
  // Values are checked as well as names, so a value that could be read back differently blocks the
  // write.
  EXPECT_FALSE(CanWriteXml(reference));
}

TEST(XmlDocumentTest, SavesAtomicallyAndLoadsFromDisk) {
  TempDir folder;
  CXmlElement root("settings");
  root.SetAttribute("damping", "0.25");
  std::string errorText;
  ASSERT_TRUE(SaveXmlFile(folder.File("data/gameSettings.xml"), root, errorText)) << errorText;
  const auto entries = std::filesystem::directory_iterator(folder.Path() + "/data");
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1) << "No temporary file is left behind.";

  // The data writes folders with backslashes.
  const std::optional<CXmlElement> loaded = LoadXmlFile(folder.Path() + "/data\\gameSettings.xml");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetText("damping", ""), "0.25");

  // A failed write keeps the old file.
  CXmlElement unwritable("bad name");
  EXPECT_FALSE(SaveXmlFile(folder.File("data/gameSettings.xml"), unwritable, errorText));
  EXPECT_FALSE(errorText.empty());
  EXPECT_NE(ReadTextFile(folder.File("data/gameSettings.xml")).find("0.25"), std::string::npos);

  // Loading fails for a missing path and for a folder. The 3 MB file is well formed, so only its
  // size can make it fail.
  EXPECT_FALSE(LoadXmlFile(folder.File("missing.xml")));
  EXPECT_FALSE(LoadXmlFile(folder.File("data")));
  WriteTextFile(folder.File("huge.xml"), "<a>" + std::string(3 * 1024 * 1024, ' ') + "</a>");
  EXPECT_FALSE(LoadXmlFile(folder.File("huge.xml")));
}
