// zundo-tool texts: looks texts up in a game text table, as the game reads it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "framework/platform/Utf.h"
#include "game/app/GameTexts.h"

namespace ZundoTool {

namespace {

int PrintTextsUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool texts FILE ID...\n"
               "  prints a JSON object with the text of each id, or null for an id the table lacks\n");
  return 2;
}

// The whole string must be a base-10 number from 1 to INT32_MAX. "12x", "0", "-3" and "" are all
// rejected.
bool ParseId(const std::string& text, int32_t& id) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value <= 0 || value > INT32_MAX) return false;
  id = static_cast<int32_t>(value);
  return true;
}

}  // namespace

int RunTexts(const std::vector<std::string>& args) {
  // Every id is parsed before the table is loaded, so a bad id prints the usage text without
  // reading FILE.
  if (args.size() < 2) return PrintTextsUsage();
  std::vector<int32_t> ids;
  for (size_t i = 1; i < args.size(); ++i) {
    int32_t id = 0;
    if (!ParseId(args[i], id)) return PrintTextsUsage();
    ids.push_back(id);
  }
  CGameTexts texts;
  if (!texts.Load(args[0])) {
    std::fprintf(stderr, "zundo-tool texts: cannot read '%s'\n", args[0].c_str());
    return 1;
  }
  Quor::JsonValue found = Quor::JsonValue::MakeObject();
  for (const int32_t id : ids) {
    // Keys are the ids in decimal, so a repeated id yields a single key. Found texts are converted
    // to UTF-8; missing ones become null.
    found[std::to_string(id)] =
        texts.HasText(id) ? Quor::JsonValue(Quor::ToUtf8(texts.GetText(id))) : Quor::JsonValue();
  }
  std::printf("%s\n", found.Serialize().c_str());
  return 0;
}

}  // namespace ZundoTool
