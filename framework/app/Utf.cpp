/*
 * Converts between UTF-16 and UTF-8 one code point at a time: each decoder turns its input into
 * code points and hands them to the Append helper for the other encoding. Unpaired surrogates,
 * malformed or truncated UTF-8, overlong forms, encoded surrogates and values past U+10FFFF each
 * become U+FFFD.
 */
#include "framework/app/Utf.h"

#include <cstdint>

namespace Quor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The byte count is chosen by magnitude; e.g. U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 |
// (0xE9 & 0x3F) = 0xA9.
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

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // A supplementary code point becomes a surrogate pair; e.g. U+1F600 minus 0x10000 is 0xF600,
    // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

}  // namespace

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A high surrogate followed by a low one is joined and both units are consumed; any other
    // surrogate, including a high one at the very end, becomes U+FFFD.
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

std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07;
    }
    // A stray continuation byte or a lead of 0xF8 or above leaves length at 0 and so counts as
    // invalid, as does a sequence that runs past the end.
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto cont = static_cast<uint8_t>(utf8[i + k]);
      valid = (cont & 0xC0) == 0x80;
      // Bits are still gathered after a bad continuation byte, but valid stays false and the
      // result is thrown away.
      cp = (cp << 6) | (cont & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length; anything smaller is an
    // overlong form, e.g. 0xC0 0x80 decodes to 0, below 0x80.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      AppendUtf16(out, kReplacement);
      // Only the lead byte is skipped, so the bytes after it are examined again as lead bytes and
      // each stray one yields its own U+FFFD.
      i += 1;
      continue;
    }
    AppendUtf16(out, cp);
    i += length;
  }
  return out;
}

}  // namespace Quor
