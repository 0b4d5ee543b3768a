#include "game/app/GameTexts.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "framework/files/WideTextFile.h"
#include "game/data/WideLineReader.h"

namespace {

constexpr char16_t kSeparator = u' ';

// The id at the start of a line's first word, read as the C library reads integers: an optional sign
// and the digits up to the first other character, clamped to 32 bits; 0 when there are none.
int32_t ParseId(std::u16string_view word) {
  size_t at = 0;
  const bool negative = !word.empty() && word[0] == u'-';
  if (!word.empty() && (word[0] == u'-' || word[0] == u'+')) ++at;
  int64_t value = 0;
  for (; at < word.size() && word[at] >= u'0' && word[at] <= u'9'; ++at) {
    value =
        std::min<int64_t>(value * 10 + (word[at] - u'0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
  }
  value = negative ? -value : value;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool CGameTexts::Load(const std::string& path) {
  texts.clear();
  const std::optional<std::u16string> fileText =
      Quor::ReadWideTextFile(path, Quor::UnmarkedText::kUtf16LittleEndian);
  if (!fileText) return false;
  ParseText(*fileText);
  return true;
}

void CGameTexts::LoadFromBytes(std::span<const uint8_t> bytes) {
  texts.clear();
  ParseText(Quor::DecodeWideText(bytes, Quor::UnmarkedText::kUtf16LittleEndian));
}

void CGameTexts::ParseText(std::u16string_view fileText) {
  CWideLineReader reader(fileText);
  std::u16string line;
  while (reader.ReadLine(line)) {
    const size_t separator = line.find(kSeparator);
    // A line without the separator is not an entry.
    if (separator == std::u16string::npos) continue;
    const int32_t id = ParseId(std::u16string_view(line).substr(0, separator));
    if (id <= 0) continue;
    texts[id] = line.substr(separator + 1);
  }
}

const std::u16string& CGameTexts::GetText(int32_t id) const {
  static const std::u16string kNone;
  const auto found = texts.find(id);
  return found == texts.end() ? kNone : found->second;
}
