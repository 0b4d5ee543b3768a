/*
 * Converts text between UTF-16 and UTF-8 by decoding one code point at a time and re-encoding it,
 * emitting U+FFFD for anything malformed. ToUtf8 joins surrogate pairs before AppendUtf8 encodes
 * them. ToUtf16 classifies each lead byte with ReadLeadByte, gathers continuation bytes, then
 * checks length, overlong form and scalar range before AppendCodePoint writes one unit or a pair.
 */
#include "framework/platform/Utf.h"

#include <cstdint>

namespace Quor {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Picks 1 to 4 bytes by range; for example U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}


struct SequenceStart {
  size_t length = 0;  // 0: the byte cannot start a sequence
  uint32_t bits = 0;
  uint32_t smallest = 0;  // anything below is an overlong encoding
};

// Stray continuation bytes (0x80–0xBF) and 0xF8 upward return length 0; 0xF5–0xF7 pass here but
// fail IsScalarValue later.
SequenceStart ReadLeadByte(uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
  return {};
}

bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

bool IsScalarValue(uint32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

void AppendCodePoint(uint32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  // For example U+1F600 gives offset 0xF600, so the units are 0xD83D and 0xDE00.
  const uint32_t offset = codePoint - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Only a high surrogate directly followed by a low one is combined; any other surrogate
    // consumes one unit and becomes U+FFFD.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++pos;
      continue;
    }
    const SequenceStart start = ReadLeadByte(lead);
    if (start.length == 0) {
      out.push_back(kReplacement);
      ++pos;
      continue;
    }
    // A broken sequence is replaced as a whole, up to the first byte that cannot continue it.
    uint32_t codePoint = start.bits;
    size_t used = 1;
    // A byte that cannot continue the sequence is left unconsumed, so "E2 41" yields U+FFFD and
    // then 'A'.
    while (used < start.length && pos + used < text.size() && IsContinuation(text[pos + used])) {
      codePoint = (codePoint << 6) | (static_cast<uint8_t>(text[pos + used]) & 0x3Fu);
      ++used;
    }
    pos += used;
    // Overlong forms decode below smallest; for example C0 80 decodes to 0, which is under 0x80,
    // so it is replaced.
    if (used < start.length || codePoint < start.smallest || !IsScalarValue(codePoint)) {
      out.push_back(kReplacement);
    } else {
      AppendCodePoint(codePoint, out);
    }
  }
  return out;
}

}  // namespace Quor
