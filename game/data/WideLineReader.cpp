#include "game/data/WideLineReader.h"

#include <algorithm>

bool CWideLineReader::ReadLine(std::u16string& line) {
  while (position < text.size()) {
    const size_t end = std::min(text.find(u'\n', position), text.size());
    std::u16string_view raw = text.substr(position, end - position);
    // A carriage return ending a line is the line break of a file saved on another system.
    if (end < text.size() && !raw.empty() && raw.back() == u'\r') raw.remove_suffix(1);
    position = end + 1;
    if (raw.empty()) continue;
    line.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == u'\\' && i + 1 < raw.size() && raw[i + 1] == u'n') {
        line.push_back(u'\n');
        ++i;
      } else if (raw[i] == u'\t') {
        line.append(4, u' ');
      } else {
        line.push_back(raw[i]);
      }
    }
    return true;
  }
  return false;
}
