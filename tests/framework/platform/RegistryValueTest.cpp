/*
 * Tests RegistryValue's encodings: FromDWord stores four little-endian bytes, AsDWord returns a
 * number only for a four-byte value that is not a string, and FromString keeps every byte.
 * MemoryRegistry is checked for case-insensitive lookup, its write counter and its failWrites
 * switch, which fails writes while still keeping the value.
 */
#include <gtest/gtest.h>

#include "framework/platform/MemoryRegistry.h"
#include "framework/platform/Registry.h"

namespace Quor::Platform {

TEST(RegistryValueTest, DWordsAreFourLittleEndianBytes) {
  const RegistryValue value = RegistryValue::FromDWord(0x12345678);
  EXPECT_EQ(value.type, RegistryValue::Type::DWord);
  // 0x12345678 is stored lowest byte first: 78 56 34 12.
  EXPECT_EQ(value.bytes, (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
  for (const uint32_t number : {0u, 1u, 80u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    EXPECT_EQ(RegistryValue::FromDWord(number).AsDWord(), number);
}

TEST(RegistryValueTest, OnlyFourByteNonTextValuesReadAsNumbers) {
  // A four-byte string still does not read as a number, so the type matters and not only the size.
  EXPECT_EQ(RegistryValue::FromString("abcd").AsDWord(), std::nullopt);
  EXPECT_EQ(RegistryValue::FromString("abc").AsDWord(), std::nullopt);
  RegistryValue binary;
  binary.type = RegistryValue::Type::Binary;
  binary.bytes = {1, 2, 3, 4, 5};
  EXPECT_EQ(binary.AsDWord(), std::nullopt);
}

TEST(RegistryValueTest, StringsKeepEveryByte) {
  // The literal is split so the hex escape ends before the 'e', and the explicit length keeps the
  // embedded NUL inside the string.
  const std::string text(
      "Gr\xC3\xBC\xC3\x9F"
      "e\0end",
      10);
  const RegistryValue value = RegistryValue::FromString(text);
  EXPECT_EQ(value.type, RegistryValue::Type::String);
  EXPECT_EQ(value.bytes.size(), text.size());
  EXPECT_EQ(value.AsString(), text);
}

TEST(MemoryRegistryTest, LooksUpIgnoringCase) {
  MemoryRegistry registry;
  EXPECT_TRUE(registry.Write("SOFTWARE\\Zundo", "MusicVolume", RegistryValue::FromDWord(80)));
  EXPECT_EQ(registry.Read("software\\ZUNDO", "musicvolume"), RegistryValue::FromDWord(80));
  EXPECT_TRUE(registry.Erase("SOFTWARE\\zundo", "MUSICVOLUME"));
  EXPECT_EQ(registry.Read("SOFTWARE\\Zundo", "MusicVolume"), std::nullopt);
  // The one Write and the one Erase give a count of 2; the reads add nothing.
  EXPECT_EQ(registry.writeCount, 2);
}

TEST(MemoryRegistryTest, FailingWritesStillKeepTheValue) {
  MemoryRegistry registry;
  registry.failWrites = true;
  // With failWrites set, Write returns false yet the value can still be read back.
  EXPECT_FALSE(registry.Write("SOFTWARE\\Zundo", "Muted", RegistryValue::FromDWord(1)));
  EXPECT_EQ(registry.Read("SOFTWARE\\Zundo", "Muted"), RegistryValue::FromDWord(1));
}

}  // namespace Quor::Platform
