/*
 * Checks Windows1251ToUtf16 against single chosen bytes and a mixed string, then over all 256 byte
 * values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/Windows1251.h"

TEST(Windows1251Test, ConvertsEveryByteToItsCharacter) {
  struct ByteCase {
    unsigned char byte;
    char16_t character;
  };
  // Cases span both halves of the byte range, and each expects exactly one UTF-16 unit for one
  // input byte.
  const ByteCase cases[] = {
      {0x00, u'\u0000'}, {0x41, u'A'},      {0x7F, u'\u007F'}, {0x80, u'\u0402'}, {0x82, u'\u201A'},
      {0x88, u'\u20AC'}, {0x96, u'\u2013'}, {0x98, u'\u0098'}, {0x99, u'\u2122'}, {0x9F, u'\u045F'},
      {0xA0, u'\u00A0'}, {0xA5, u'\u0490'}, {0xA8, u'\u0401'}, {0xAB, u'\u00AB'}, {0xB2, u'\u0406'},
      {0xB4, u'\u0491'}, {0xB8, u'\u0451'}, {0xB9, u'\u2116'}, {0xBF, u'\u0457'}, {0xC0, u'\u0410'},
      {0xDF, u'\u042F'}, {0xE0, u'\u0430'}, {0xFF, u'\u044F'},
  };
  for (const ByteCase& c : cases) {
    EXPECT_EQ(Windows1251ToUtf16(std::string(1, static_cast<char>(c.byte))), std::u16string(1, c.character))
        << std::hex << static_cast<int>(c.byte);
  }
  // Plain ASCII mixed with high bytes must come out with the ASCII untouched and each high byte as
  // one character.
  EXPECT_EQ(Windows1251ToUtf16("Hi, \xCF\xF0\xE8\xE2\xE5\xF2!"), u"Hi, Привет!");
}

TEST(Windows1251Test, NoTwoBytesShareACharacter) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  const std::u16string converted = Windows1251ToUtf16(everyByte);
  ASSERT_EQ(converted.size(), 256u);
  // Converting all 256 bytes gives 256 units, and the set of them also holds 256, so no byte is
  // dropped and no two bytes map to the same character.
  EXPECT_EQ(std::set<char16_t>(converted.begin(), converted.end()).size(), 256u);
}
