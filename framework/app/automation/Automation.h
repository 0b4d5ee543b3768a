#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/app/automation/JsonValue.h"
#include "framework/app/automation/Script.h"
#include "framework/graphics/Geometry.h"

namespace Quor {

class QuorAppBase;

// The game's diagnostic options: a headless run on a virtual clock, scripted input, a state dump,
// a screenshot and an event trace. They are how the game is checked from outside.
class Automation {
 public:
  static constexpr int kExitWaitTimedOut = 3;
  static constexpr int kExitAborted = 4;
  static constexpr int kExitBadScript = 2;
  // A waitfor without max= gives up after this many ticks rather than hang a test run.
  static constexpr uint32_t kDefaultWaitTicks = 6000;

  struct Options {
    bool headless = false;
    bool messageBoxAnswer = true;  // -msgbox=yes|no
    std::string appDataFolder;
    std::string registryFile;
    std::optional<uint32_t> seed;
    std::optional<uint32_t> lastTick;
    std::string boardPath;
    bool syncLoad = false;
    std::string scriptPath;
    std::string dumpPath;
    std::string screenshotPath;
    std::string tracePath;
  };

  // Takes one command-line option. Returns false when the name is not an automation option or its
  // value is unusable (both are invalid parameters).
  bool HandleOption(const std::string& name, const std::string& value);
  const Options& GetOptions() const { return options; }
  Options& MutableOptions() { return options; }

  // Opens the trace and loads the script. False (with errorText) when either is unusable.
  bool Start(const std::set<std::string>& extraCommands, std::string& errorText);
  // Runs the script commands due at this tick, and ends the run after the last tick asked for.
  void OnTick(QuorAppBase& app, uint32_t tick);
  // Writes the requested dump and screenshot after the last tick.
  void Finish(QuorAppBase& app);

  // A left click at a point of the logical screen, queued as the window would send it. Players that
  // live inside the game click through here, so their input meets the board exactly as a person's.
  static void QueueLeftClick(QuorAppBase& app, Point logical);
  // A left click queued at the centre of button `buttonId` of the open dialog `dialogId`. False, with
  // the reason in `why`, when there is no such dialog or button or the button is hidden or disabled.
  static bool PressDialogButton(QuorAppBase& app, int32_t dialogId, int32_t buttonId, std::string& why);

  static JsonValue BuildState(QuorAppBase& app);
  static bool WriteState(QuorAppBase& app, const std::string& path);
  static bool WriteScreenshot(QuorAppBase& app, const std::string& path);

 private:
  // Returns false while the command has to wait for a later tick.
  bool Execute(QuorAppBase& app, const ScriptCommand& command, uint32_t tick);
  bool EvaluateWait(QuorAppBase& app, const ScriptCommand& command, uint32_t tick);

  Options options;
  std::unique_ptr<ScriptPlayer> script;
  // Tick at which the waitfor in progress started waiting.
  std::optional<uint32_t> waitStartTick;
  // Mouse state the script has built up, carried by later mouse messages.
  uint32_t heldButtons = 0;
  int32_t lastMousePoint = 0;
};

}  // namespace Quor
