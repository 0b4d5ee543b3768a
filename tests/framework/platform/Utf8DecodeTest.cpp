/*
 * Table-driven tests of ToUtf16. Each Utf8Case pairs UTF-8 bytes with the UTF-16 code units
 * expected from them. One suite covers well-formed sequences of one to four bytes, and the other
 * covers malformed input. The case name titles each generated test. Literals such as "\xE2\x82"
 * "A" are split because A and b are hex digits that would otherwise join the escape before them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/platform/Utf.h"

namespace Quor {
namespace {

struct Utf8Case {
  const char* name;
  // The view points at string literals, so the bytes live for the whole program.
  std::string_view utf8;
  std::u16string utf16;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Utf8Case& testCase, std::ostream* out) { *out << testCase.name; }

class Utf8ToUtf16Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, ConvertsToCodeUnits) { EXPECT_EQ(ToUtf16(GetParam().utf8), GetParam().utf16); }

// For HighestCodePoint, U+10FFFF minus 0x10000 is 0xFFFFF, and its upper and lower ten bits, 0x3FF
// each, added to 0xD800 and 0xDC00 give 0xDBFF and 0xDFFF.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8ToUtf16Test,
    testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "Zundo 7!", u"Zundo 7!"},
                    Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                    Utf8Case{"ThreeBytes", "\xE2\x82\xAC\xE4\xB8\xAD", u"\u20AC\u4E2D"},
                    Utf8Case{"FourBytesBecomeSurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                    Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}),
    [](const testing::TestParamInfo<Utf8Case>& testCase) { return testCase.param.name; });

// Each broken sequence becomes one replacement character and the text after it survives.
INSTANTIATE_TEST_SUITE_P(Malformed, Utf8ToUtf16Test,
                         testing::Values(Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                                         Utf8Case{"TruncatedBeforeAscii",
                                                  "\xE2\x82"
                                                  "A",
                                                  u"\uFFFDA"},
                                         Utf8Case{"TruncatedAtEnd", "ok\xF0\x9F\x98", u"ok\uFFFD"},
                                         Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD"},
                                         Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
                                         Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD"},
                                         Utf8Case{"InvalidLeadByte",
                                                  "\xFF"
                                                  "b",
                                                  u"\uFFFDb"}),
                         [](const testing::TestParamInfo<Utf8Case>& testCase) {
                           // The case name becomes the test name, so names must be unique within a
                           // suite and use only letters, digits and underscores.
                           return testCase.param.name;
                         });

}  // namespace
}  // namespace Quor
