/*
 * Drives the game from command-line options and a test script. HandleOption collects the options,
 * Start opens the trace and parses the script, and OnTick runs every command due at the current
 * tick. Most commands become window messages fed through QuorAppBase::WindowProc, so they take the
 * same queued path as desktop input. A waitfor holds the script on one command until a state value
 * matches or a tick limit passes. Bad commands set an exit code and request shutdown, and Finish
 * writes the final state dump and screenshot.
 */
#include "framework/app/automation/Automation.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/app/QuorAppBase.h"
#include "framework/platform/Utf.h"
#include "framework/app/automation/Trace.h"
#include "framework/display/DDInterface.h"
#include "framework/files/PngWriter.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

using namespace Platform;

namespace {

// Base 0 accepts decimal, hex with 0x, or octal with a leading 0; a leading minus or trailing text
// is rejected, e.g. "0x10" gives 16 and "12a" fails.
bool ParseNumber(const std::string& text, uint32_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (*end != '\0' || text[0] == '-' || value > 0xFFFFFFFFul) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

// Decimal only; unlike ParseNumber it accepts a negative value, as a position or wheel count may
// be below zero.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  out = static_cast<int>(value);
  return true;
}

// Key names a script may use instead of numeric codes.
bool ParseKeyCode(const std::string& text, uint32_t& code) {
  // A numeric code must be below 255; a single letter or digit becomes its upper-case character
  // code, e.g. "a" gives 65.
  if (ParseNumber(text, code)) return code < 255;
  if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
    code = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(text[0])));
    return true;
  }
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"enter", kVkReturn}, {"return", kVkReturn}, {"escape", kVkEscape}, {"esc", kVkEscape},
      {"tab", kVkTab},      {"space", kVkSpace},   {"back", kVkBack},     {"backspace", kVkBack},
      {"left", kVkLeft},    {"right", kVkRight},   {"up", kVkUp},         {"down", kVkDown},
      {"delete", kVkDelete}, {"home", kVkHome},    {"end", kVkEnd},       {"f1", kVkF1},
      {"f4", kVkF4},        {"pause", kVkPause},   {"shift", kVkShift},   {"ctrl", kVkControl},
      {"alt", kVkMenu},
  };
  std::string lower;
  // Names match regardless of case, so "Esc" and "ESC" both work.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [name, value] : kNames) {
    if (lower == name) {
      code = value;
      return true;
    }
  }
  return false;
}

struct ButtonMessages {
  uint32_t down;
  uint32_t up;
  uint32_t doubleClick;
  uint32_t heldBit;
};

// An empty name means the left button.
bool ParseButton(const std::string& text, ButtonMessages& out) {
  if (text.empty() || text == "left") {
    out = {kMsgLButtonDown, kMsgLButtonUp, kMsgLButtonDblClk, kMkLButton};
  } else if (text == "right") {
    out = {kMsgRButtonDown, kMsgRButtonUp, kMsgRButtonDblClk, kMkRButton};
  } else if (text == "middle") {
    out = {kMsgMButtonDown, kMsgMButtonUp, kMsgMButtonDblClk, kMkMButton};
  } else {
    return false;
  }
  return true;
}

// Script positions are logical; they are packed in window coordinates, which HandleMouseMessage
// maps back to logical ones.
int32_t PackedWindowPoint(const QuorAppBase& app, Point logical) {
  const Point window = app.display ? app.display->LogicalToWindow(logical) : logical;
  return PackPoint(window.x, window.y);
}

// Compares as numbers when the state value is a number and the expected text parses fully as one;
// otherwise the plain texts are compared as strings, where "10" sorts before "9". An unknown
// operator makes the result false.
bool Compare(const JsonValue& actual, const std::string& op, const std::string& expected) {
  const std::string actualText = actual.ToPlainText();
  char* end = nullptr;
  const double expectedNumber = std::strtod(expected.c_str(), &end);
  const bool numeric = actual.GetKind() == JsonValue::Kind::Number && !expected.empty() && *end == '\0';
  int order = 0;
  if (numeric) {
    order = actual.AsNumber() < expectedNumber ? -1 : (actual.AsNumber() > expectedNumber ? 1 : 0);
  } else {
    order = actualText.compare(expected) < 0 ? -1 : (actualText == expected ? 0 : 1);
  }
  if (op == "==" || op == "=") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  if (op == ">=") return order >= 0;
  return false;
}

}  // namespace

// -headless and -syncload ignore value; -msgbox needs exactly yes or no; every other option needs
// a non-empty or parseable value, or it is reported as not handled.
bool Automation::HandleOption(const std::string& name, const std::string& value) {
  uint32_t number = 0;
  if (name == "-headless") {
    options.headless = true;
  } else if (name == "-msgbox") {
    if (value != "yes" && value != "no") return false;
    options.messageBoxAnswer = value == "yes";
  } else if (name == "-appdata" && !value.empty()) {
    options.appDataFolder = value;
  } else if (name == "-registry" && !value.empty()) {
    options.registryFile = value;
  } else if (name == "-seed" && ParseNumber(value, number)) {
    options.seed = number;
  } else if (name == "-ticks" && ParseNumber(value, number)) {
    options.lastTick = number;
  } else if (name == "-board" && !value.empty()) {
    options.boardPath = value;
  } else if (name == "-syncload") {
    options.syncLoad = true;
  } else if (name == "-script" && !value.empty()) {
    options.scriptPath = value;
  } else if (name == "-dump-state" && !value.empty()) {
    options.dumpPath = value;
  } else if (name == "-screenshot" && !value.empty()) {
    options.screenshotPath = value;
  } else if (name == "-trace" && !value.empty()) {
    options.tracePath = value;
  } else {
    return false;
  }
  return true;
}

// Without a script path only the trace is set up, and starting succeeds.
bool Automation::Start(const std::set<std::string>& extraCommands, std::string& errorText) {
  if (!options.tracePath.empty() && !Trace::Open(options.tracePath, errorText)) return false;
  if (options.scriptPath.empty()) return true;
  std::ifstream file(options.scriptPath, std::ios::binary);
  if (!file) {
    errorText = "cannot read the script " + options.scriptPath;
    return false;
  }
  std::ostringstream text;
  // The script is read whole and parsed at once, so a syntax error stops the start before any tick
  // runs.
  text << file.rdbuf();
  auto commands = ParseScript(text.str(), extraCommands, errorText);
  if (!commands) return false;
  script = std::make_unique<ScriptPlayer>(std::move(*commands));
  return true;
}

void Automation::OnTick(QuorAppBase& app, uint32_t tick) {
  // Runs every command due at this tick in order; a command that returns false, an unmet waitfor,
  // stays current and is tried again on the next tick.
  while (script) {
    const ScriptCommand* command = script->NextDue(tick);
    if (command == nullptr || !Execute(app, *command, tick)) break;
    script->Advance(tick);
    // Stops as soon as a shutdown is asked for, so nothing after quit or a failed command runs.
    if (app.shutdownRequested) return;
  }
  // The -ticks limit ends the run once it is reached, unless something has already asked to stop.
  if (options.lastTick && tick >= *options.lastTick && !app.shutdownRequested) app.RequestShutdown();
}

bool Automation::EvaluateWait(QuorAppBase& app, const ScriptCommand& command, uint32_t tick) {
  // The start tick is kept across ticks and cleared only on success, so the limit counts from the
  // first evaluation.
  if (!waitStartTick) waitStartTick = tick;
  uint32_t maxTicks = kDefaultWaitTicks;
  if (command.args.size() == 4) {
    const std::string& limit = command.args[3];
    // An optional fourth argument max=N overrides the limit; any other form falls back to
    // kDefaultWaitTicks.
    if (limit.rfind("max=", 0) != 0 || !ParseNumber(limit.substr(4), maxTicks)) maxTicks = kDefaultWaitTicks;
  }
  const JsonValue state = BuildState(app);
  JsonValue scratch;
  const JsonValue* actual = state.FindPath(command.args[0], scratch);
  if (actual != nullptr && Compare(*actual, command.args[1], command.args[2])) {
    waitStartTick.reset();
    return true;
  }
  // E.g. first evaluated at tick 100 with max=50, the wait times out at tick 150 and the run ends
  // with kExitWaitTimedOut.
  if (tick - *waitStartTick >= maxTicks) {
    const std::string shown = actual ? actual->ToPlainText() : "(missing)";
    std::fprintf(stderr, "zundo: script line %d: waitfor %s %s %s timed out after %u ticks (value: %s)\n",
                 command.lineNumber, command.args[0].c_str(), command.args[1].c_str(), command.args[2].c_str(),
                 maxTicks, shown.c_str());
    JsonValue fields = JsonValue::MakeObject();
    fields["line"] = JsonValue(command.lineNumber);
    fields["path"] = JsonValue(command.args[0]);
    Trace::Event("waitfor_timeout", fields);
    app.SetExitCode(kExitWaitTimedOut);
    app.RequestShutdown();
  }
  return false;
}

// Returns false only for a waitfor still waiting; each failure goes through fail, which returns
// true, so the script advances while the shutdown it asked for takes effect.
bool Automation::Execute(QuorAppBase& app, const ScriptCommand& command, uint32_t tick) {
  const std::vector<std::string>& args = command.args;
  const std::string& name = command.name;
  // post goes through WindowProc, so scripted input is queued and replayed like desktop input.
  auto post = [&app](uint32_t message, uint32_t wParam, int32_t lParam) {
    app.WindowProc(WindowMessage{kMainWindow, message, wParam, lParam});
  };
  auto windowPoint = [&app, &args](int32_t& packed) {
    int x = 0;
    int y = 0;
    if (!ParseInt(args[0], x) || !ParseInt(args[1], y)) return false;
    packed = PackedWindowPoint(app, Point{x, y});
    return true;
  };
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "zundo: script line %d: %s\n", command.lineNumber, why.c_str());
    app.SetExitCode(kExitBadScript);
    app.RequestShutdown();
    return true;
  };

  if (name == "click" || name == "down" || name == "up" || name == "move") {
    int32_t point = 0;
    if (!windowPoint(point)) return fail("bad position");
    std::string buttonName = args.size() > 2 ? args[2] : "left";
    const bool isDouble = name == "click" && (buttonName == "double" || buttonName == "rdouble");
    if (isDouble) buttonName = buttonName == "double" ? "left" : "right";
    ButtonMessages button{};
    if (name != "move" && !ParseButton(buttonName, button)) return fail("unknown button '" + buttonName + "'");
    lastMousePoint = point;
    // The move comes first, with the buttons held so far, so widgets see the pointer arrive before
    // the press.
    post(kMsgMouseMove, heldButtons, point);
    if (name == "down" || name == "click") {
      // heldButtons carries pressed buttons across commands, so a down followed later by a move or
      // an up reports the drag in wParam.
      heldButtons |= button.heldBit;
      post(button.down, heldButtons, point);
    }
    if (name == "up" || name == "click") {
      heldButtons &= ~button.heldBit;
      post(button.up, heldButtons, point);
    }
    // A double click is sent as down, up, double-click, up; the double-click message carries the
    // button's held bit.
    if (isDouble) {
      post(button.doubleClick, heldButtons | button.heldBit, point);
      post(button.up, heldButtons, point);
    }
  } else if (name == "key") {
    uint32_t code = 0;
    if (!ParseKeyCode(args[0], code)) return fail("unknown key '" + args[0] + "'");
    bool alt = false, ctrl = false, shift = false;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "alt") alt = true;
      else if (args[i] == "ctrl") ctrl = true;
      else if (args[i] == "shift") shift = true;
      else return fail("unknown key modifier '" + args[i] + "'");
    }
    // With alt, the key itself goes out as system messages; Alt goes down as a system key and up
    // as a plain key-up, and the modifiers are released in the reverse order of pressing.
    const uint32_t down = alt ? kMsgSysKeyDown : kMsgKeyDown;
    const uint32_t up = alt ? kMsgSysKeyUp : kMsgKeyUp;
    if (shift) post(down, kVkShift, 0);
    if (ctrl) post(down, kVkControl, 0);
    if (alt) post(kMsgSysKeyDown, kVkMenu, 0);
    post(down, code, 0);
    post(up, code, 0);
    if (alt) post(kMsgKeyUp, kVkMenu, 0);
    if (ctrl) post(up, kVkControl, 0);
    if (shift) post(up, kVkShift, 0);
  } else if (name == "type") {
    // One character message is posted per UTF-16 unit, so a character outside the basic plane
    // arrives as two surrogate messages.
    for (const char16_t unit : ToUtf16(command.rest)) post(kMsgChar, unit, 0);
  } else if (name == "wheel") {
    int notches = 0;
    if (!ParseInt(args[0], notches)) return fail("bad wheel count");
    // The wheel takes no position, so it uses the last one a mouse command gave.
    post(kMsgMouseWheel, PackWheel(notches * 120, heldButtons), lastMousePoint);
  } else if (name == "window") {
    const std::string& what = args[0];
    if (what == "deactivate") post(kMsgActivate, 0, 0);
    else if (what == "activate") post(kMsgActivate, 1, 0);
    else if (what == "minimise") post(kMsgSize, kSizeMinimised, 0);
    else if (what == "restore") post(kMsgSize, kSizeRestored, 0);
    else if (what == "close") post(kMsgClose, 0, 0);
    else return fail("unknown window action '" + what + "'");
  } else if (name == "stall") {
    uint32_t ms = 0;
    if (!ParseNumber(args[0], ms)) return fail("bad stall length");
    // Blocks this tick for the given milliseconds through the platform clock.
    app.GetPlatform().clock->SleepMs(ms);
  } else if (name == "waitfor") {
    return EvaluateWait(app, command, tick);
  } else if (name == "dump") {
    WriteState(app, args[0]);
  } else if (name == "shot") {
    WriteScreenshot(app, args[0]);
  } else if (name == "press") {
    int dialogId = 0;
    int buttonId = 0;
    if (!ParseInt(args[0], dialogId) || !ParseInt(args[1], buttonId)) return fail("bad dialog or button id");
    std::string why;
    if (!PressDialogButton(app, dialogId, buttonId, why)) return fail(why);
  } else if (name == "quit") {
    app.RequestShutdown();
  } else if (name == "abort") {
    app.Abort(kExitAborted);
  } else if (!app.HandleScriptCommand(command)) {
    return fail("command '" + name + "' failed");
  }
  return true;
}

// Posts a move, a press with only the left bit held, then a release with none held.
void Automation::QueueLeftClick(QuorAppBase& app, Point logical) {
  const int32_t point = PackedWindowPoint(app, logical);
  app.WindowProc(WindowMessage{kMainWindow, kMsgMouseMove, 0, point});
  app.WindowProc(WindowMessage{kMainWindow, kMsgLButtonDown, kMkLButton, point});
  app.WindowProc(WindowMessage{kMainWindow, kMsgLButtonUp, 0, point});
}

bool Automation::PressDialogButton(QuorAppBase& app, int32_t dialogId, int32_t buttonId, std::string& why) {
  Dialog* dialog = app.FindDialog(dialogId);
  if (dialog == nullptr) {
    why = "no dialog " + std::to_string(dialogId) + " is open";
    return false;
  }
  const ButtonWidget* button = dialog->FindButton(buttonId);
  if (button == nullptr) {
    why = "dialog " + std::to_string(dialogId) + " has no button " + std::to_string(buttonId);
    return false;
  }
  // A hidden or disabled button is refused and reported, not clicked.
  if (!button->shown || button->disabled) {
    why = "button " + std::to_string(buttonId) + " of dialog " + std::to_string(dialogId) + " is hidden or disabled";
    return false;
  }
  const Point origin = button->GetScreenPosition();
  // The click lands at the button's centre in logical coordinates; e.g. a 100 by 40 button at
  // (200, 300) is clicked at (250, 320).
  QueueLeftClick(app, Point{origin.x + button->width / 2, origin.y + button->height / 2});
  return true;
}

// tick and virtual_ms are set before DumpState adds the game's own fields; waitfor paths and dump
// files both read this tree.
JsonValue Automation::BuildState(QuorAppBase& app) {
  JsonValue root = JsonValue::MakeObject();
  root["tick"] = JsonValue(app.tickCount);
  root["virtual_ms"] = JsonValue(app.NowMs());
  app.DumpState(root);
  return root;
}

bool Automation::WriteState(QuorAppBase& app, const std::string& path) {
  const std::string text = BuildState(app).Serialize() + "\n";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "zundo: cannot write the state dump %s\n", path.c_str());
    return false;
  }
  const bool written = std::fputs(text.c_str(), file) >= 0;
  // Succeeds only if the text was written and the close also succeeded.
  return std::fclose(file) == 0 && written;
}

bool Automation::WriteScreenshot(QuorAppBase& app, const std::string& path) {
  if (!app.display || app.display->GetScreenImage() == nullptr) return false;
  // Bring the back buffer up to date with this tick; the next frame is presented regardless.
  if (app.widgetManager) app.widgetManager->PaintDirty();
  app.forceRedraw = true;
  const MemoryImage& screen = *app.display->GetScreenImage();
  std::string errorText;
  if (!WritePng(path, screen.GetBits(), screen.width, screen.height, errorText)) {
    std::fprintf(stderr, "zundo: cannot write the screenshot %s: %s\n", path.c_str(), errorText.c_str());
    return false;
  }
  return true;
}

// Each output is skipped when its option was not given; a failed write leaves the exit code
// unchanged.
void Automation::Finish(QuorAppBase& app) {
  if (!options.dumpPath.empty()) WriteState(app, options.dumpPath);
  if (!options.screenshotPath.empty()) WriteScreenshot(app, options.screenshotPath);
}

}  // namespace Quor
