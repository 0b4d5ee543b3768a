/*
 * Turns best_results.dat into the three survival tables and back. Parsing decodes the UTF-16
 * bytes, splits them into lines and each line at spaces; formatting builds one line per entry and
 * encodes the whole text. Both sides share one convention: a name holding a space or line break is
 * percent-encoded, and a leading zero on its score tells the parser to decode it.
 */
#include "game/players/detail/BestResultsFile.h"

#include "game/data/TextNumber.h"
#include "game/players/detail/WideText.h"

namespace {

constexpr std::u16string_view kEscaped = u"% \n\r";

// Runs of spaces give no empty pieces, so "big  Ann 5 3 " gives four pieces, and the trailing
// space the writer adds gives none.
std::vector<std::u16string_view> SplitAtSpaces(std::u16string_view line) {
  std::vector<std::u16string_view> pieces;
  size_t start = 0;
  while (start < line.size()) {
    const size_t end = std::min(line.find(u' ', start), line.size());
    if (end > start) pieces.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

bool HasLeadingZero(std::u16string_view number) {
  if (!number.empty() && (number.front() == u'-' || number.front() == u'+')) number.remove_prefix(1);
  // Needs a digit after the zero: "0120", "-07" and "00" count, while a lone "0" does not, so an
  // unescaped score of zero leaves its name undecoded.
  return number.size() >= 2 && number[0] == u'0' && number[1] >= u'0' && number[1] <= u'9';
}

int HexValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if ((unit | 0x20) >= u'a' && (unit | 0x20) <= u'f') return (unit | 0x20) - u'a' + 10;
  return -1;
}

std::u16string DecodeName(std::u16string_view text) {
  std::u16string name;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only "%" followed by two hex digits is decoded; otherwise the "%" is kept, so "A%2" stays
    // "A%2" while "A%20B" becomes "A B".
    const int high = i + 2 < text.size() && text[i] == u'%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      name.push_back(static_cast<char16_t>(high * 16 + low));
      i += 2;
    } else {
      name.push_back(text[i]);
    }
  }
  return name;
}

std::u16string EncodeName(std::u16string_view name) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text;
  for (const char16_t unit : name) {
    if (kEscaped.find(unit) == std::u16string_view::npos) {
      text.push_back(unit);
    } else {
      text.push_back(u'%');
      // The escaped units all lie below 0x100, so two hex digits hold each one; a space, 0x20,
      // becomes "%20".
      text.push_back(kHex[unit >> 4]);
      text.push_back(kHex[unit & 0xF]);
    }
  }
  return text;
}

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void AppendTable(std::u16string_view tableName, const std::vector<CBestResult>& table, std::u16string& text) {
  for (const CBestResult& result : table) {
    // Only a space or line break triggers escaping; a name holding just "%" is written raw and,
    // with no leading zero on its score, is read back raw.
    const bool escape = result.name.find_first_of(u" \n\r") != std::u16string::npos;
    std::string score = std::to_string(result.score);
    // The zero goes after a minus sign: -7 becomes "-07" and 120 becomes "0120".
    if (escape) score.insert(score.front() == '-' ? 1 : 0, "0");
    text.append(tableName).append(u" ");
    text.append(result.name.empty() ? u"empty" : escape ? EncodeName(result.name) : result.name);
    text.append(u" ").append(Widen(score)).append(u" ").append(Widen(std::to_string(result.seconds)));
    text.append(u" \n");
  }
}

}  // namespace

CBestResultTables ParseBestResults(std::string_view bytes) {
  const CDecodedText decoded = DecodeStoreText(bytes);
  CBestResultTables tables;
  tables.complete = decoded.complete;
  for (const std::u16string_view line : SplitWideLines(decoded.text)) {
    const std::vector<std::u16string_view> pieces = SplitAtSpaces(line);
    // Lines with more or fewer pieces are dropped, a name still holding a raw space among them.
    if (pieces.size() != 4) continue;
    std::vector<CBestResult>* table = pieces[0] == u"big"      ? &tables.big
                                      : pieces[0] == u"medium" ? &tables.medium
                                      : pieces[0] == u"small"  ? &tables.small
                                                               : nullptr;
    if (!table) continue;
    // The pieces are name, score and seconds, in that order; the name is decoded only when the
    // score carries the leading zero the writer adds.
    table->push_back({TextToInt(pieces[2]).value, TextToInt(pieces[3]).value,
                      HasLeadingZero(pieces[2]) ? DecodeName(pieces[1]) : std::u16string(pieces[1])});
  }
  return tables;
}

std::string FormatBestResults(const CBestResultTables& tables) {
  std::u16string text;
  // Tables are written big, medium, small, whatever order they were read in; parsing takes lines
  // in any order.
  AppendTable(u"big", tables.big, text);
  AppendTable(u"medium", tables.medium, text);
  AppendTable(u"small", tables.small, text);
  return EncodeStoreText(text);
}
