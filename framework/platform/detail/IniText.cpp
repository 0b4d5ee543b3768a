/*
 * Converts the per-user settings between their text form and a RegistryTable. ParseIni walks the
 * text line by line, keeping the latest header as the current key and passing each parsed entry to
 * RegistryTable::Set. FormatIni writes the table back in its stored order. Escape/Unescape are the
 * two halves of the string encoding used for names and string values, and FormatValue/ParseValue
 * the two halves of the typed value encoding. IsWritableKey and IsWritableValue test what
 * FormatIni can write so that ParseIni reads it back unchanged.
 */
#include "framework/platform/detail/IniText.h"

#include <charconv>
#include <optional>

namespace Quor::Platform::detail {

namespace {

// Lower-case digits indexed by nibble; escapes and binary payloads both use them, while reading
// accepts either case.
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Trims only the six ASCII blanks in IsBlank, so the result does not depend on the locale.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Returns -1 for a non-digit; callers test for it instead of validating beforehand.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexEscape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 0xF];
}

// Blanks at either end are escaped because reading trims them.
std::string Escape(std::string_view text, std::string_view alsoEscaped) {
  std::string out;
  out.reserve(text.size());
  // Example: " a=b" with alsoEscaped "=[;#" becomes "\x20a\x3db", because the leading space is at
  // an edge and '=' is listed.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A one-character text is at both edges, so a lone space is escaped too.
    const bool atEdge = i == 0 || i + 1 == text.size();
    // Backslash is tested first so that every literal backslash is doubled, which lets Unescape
    // treat any backslash as the start of an escape. Other control bytes and DEL fall through to
    // \xHH.
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (IsControl(c) || (atEdge && c == ' ') ||
             alsoEscaped.find(static_cast<char>(c)) != std::string_view::npos)
      AppendHexEscape(out, c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

// Any backslash not followed by \\, n, r, t or two hex digits makes the whole text invalid rather
// than being kept literally. "a\x41" gives "aA", while "a\" gives nullopt.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A lone trailing backslash is rejected before text[i] would be read past the end.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // Each digit is bounds-checked on its own, so a \x cut short at the end fails instead of
        // overrunning.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// from_chars on an unsigned type accepts only decimal digits, with no sign or blanks. A value
// above 4294967295 or any trailing junk fails.
std::optional<RegistryValue> ParseDWord(std::string_view digits) {
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return RegistryValue::FromDWord(number);
}

// Two digits per byte, high nibble first. An odd length fails, and an empty payload gives a Binary
// value with no bytes.
std::optional<RegistryValue> ParseBinary(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  RegistryValue value;
  value.type = RegistryValue::Type::Binary;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    value.bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return value;
}

// Only the first colon splits type from payload, so string payloads may contain colons. The
// payload is trimmed, which is why Escape hex-escapes spaces at the edges.
std::optional<RegistryValue> ParseValue(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view type = Trim(text.substr(0, colon));
  const std::string_view payload = Trim(text.substr(colon + 1));
  if (EqualsIgnoringCase(type, "dword")) return ParseDWord(payload);
  if (EqualsIgnoringCase(type, "binary")) return ParseBinary(payload);
  if (!EqualsIgnoringCase(type, "string")) return std::nullopt;
  const auto unescaped = Unescape(payload);
  if (!unescaped) return std::nullopt;
  return RegistryValue::FromString(*unescaped);
}

// A DWord for which AsDWord gives no number is written as 0.
std::string FormatValue(const RegistryValue& value) {
  switch (value.type) {
    case RegistryValue::Type::DWord:
      return "dword:" + std::to_string(value.AsDWord().value_or(0));
    case RegistryValue::Type::String:
      // String values need no extra escapes: they follow the line's first '=' and a type prefix,
      // so '=', ';' or '[' inside them can't be misread.
      return "string:" + Escape(value.AsString(), {});
    case RegistryValue::Type::Binary:
      break;
  }
  std::string out = "binary:";
  for (const uint8_t byte : value.bytes) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
  }
  return out;
}

}  // namespace

// key is nullopt before any header and after a broken one, so each entry line under it is counted
// as skipped until a good header. Blank and comment lines are not counted.
size_t ParseIni(std::string_view text, RegistryTable& table) {
  size_t skipped = 0;
  std::optional<std::string> key;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // Consumes the line and its newline; a last line with no newline takes the rest. A '\r' from
    // CRLF text is removed by Trim.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // Only the outer brackets are removed. The text between is kept raw, unescaped, to match
      // FormatIni's raw headers, and "[]" gives an empty key.
      const bool closed = line.size() >= 2 && line.back() == ']';
      key = closed ? std::optional<std::string>(line.substr(1, line.size() - 2)) : std::nullopt;
      skipped += closed ? 0 : 1;
      continue;
    }
    // The first '=' separates name from value, which is why names hex-escape '='. A line with no
    // '=' or a badly escaped name never has its value parsed.
    const size_t equals = line.find('=');
    const auto name =
        equals == std::string_view::npos ? std::nullopt : Unescape(Trim(line.substr(0, equals)));
    const auto value = name ? ParseValue(line.substr(equals + 1)) : std::nullopt;
    if (!key || !value) {
      ++skipped;
      continue;
    }
    // A repeated name under a key overwrites the earlier one, even if only its case differs, and
    // keeps the first spelling. Repeated headers merge into one section.
    table.Set(*key, *name, *value);
  }
  return skipped;
}

std::string FormatIni(const RegistryTable& table) {
  std::string out = "; Per-user settings, rewritten whole on every change.\n";
  for (const auto& section : table.Sections()) {
    out += "\n[" + section.key + "]\n";
    for (const auto& entry : section.entries)
      out += Escape(entry.name, "=[;#") + " = " + FormatValue(entry.value) + "\n";
  }
  return out;
}

// Rejects exactly what would change when a header is trimmed and read back; an empty key passes.
bool IsWritableKey(std::string_view key) {
  for (const char c : key)
    if (IsControl(static_cast<unsigned char>(c))) return false;
  return Trim(key).size() == key.size();
}

// Only DWords are checked; every String or Binary value passes.
bool IsWritableValue(const RegistryValue& value) {
  return value.type != RegistryValue::Type::DWord || value.bytes.size() == 4;
}

}  // namespace Quor::Platform::detail
