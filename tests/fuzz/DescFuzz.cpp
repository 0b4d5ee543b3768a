// Feeds arbitrary bytes to the font descriptor language, decoded as a descriptor file is: neither the
// text decoding nor the command reader may crash, and a failed descriptor always says why.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/files/WideTextFile.h"
#include "framework/graphics/DescParser.h"

namespace {

// Gives every command a meaning by the first letter of its name, so that each typed reader and the
// definitions see arbitrary parameters.
class AnyCommandParser final : public Quor::DescParserW {
 protected:
  bool HandleCommand(Params params) override {
    const std::u16string name = UpperCase(static_cast<const Quor::SingleDataElementW&>(*params[0]).value);
    if (name.empty() || params.size() < 2) return true;
    const Quor::DataElement& first = *params[1];
    std::u16string text;
    int32_t value = 0;
    char16_t c = 0;
    std::vector<int32_t> ints;
    std::vector<char16_t> chars;
    std::vector<std::u16string> strings;
    switch (name.front()) {
      case u'D':
        if (params.size() < 3 || !ReadName(first, text)) return params.size() < 3;
        Define(text, *params[2]);
        return true;
      case u'I':
        return ReadInt(first, value);
      case u'C':
        return ReadChar(first, c);
      case u'S':
        return ReadString(first, text);
      case u'L':
        return ReadIntList(first, ints);
      case u'K':
        return ReadCharList(first, chars);
      case u'T':
        return ReadStringList(first, strings);
      case u'E':
        return ReadEach(first, chars, CharReader());
      default:
        return true;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = Quor::DecodeWideText({data, size}, Quor::UnmarkedText::kUtf16LittleEndian);
  AnyCommandParser parser;
  if (!parser.RunDescriptor(text) && (!parser.GetError() || parser.GetError()->message.empty())) std::abort();
  return 0;
}
