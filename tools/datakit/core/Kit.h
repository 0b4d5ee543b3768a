#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Datakit {

// Where a file may live. The game opens XML, texts, font descriptors, animations and music straight
// from the disk; pictures, sound effects and particle files go through the file layer and may be packed.
enum class Storage { Disk, Packable };

struct KitFile {
  std::vector<uint8_t> bytes;
  Storage storage = Storage::Disk;
};

// The registry of every output of one generation, by relative path with '/' separators. Nothing is
// written until the whole kit exists and has passed its checks, so a failure never leaves a half kit.
class Kit {
 public:
  explicit Kit(bool reduced = false) : subset(reduced) {}

  // Registers a file. A path taken twice or malformed is recorded as a failure and the first stays.
  void Add(const std::string& path, std::vector<uint8_t> bytes, Storage storage);
  void AddText(const std::string& path, std::string_view text, Storage storage = Storage::Disk);
  void Fail(const std::string& path, const std::string& reason);
  // Notes that `referrer` names the file at `path`; a kit where it is missing fails the cross checks.
  void Require(const std::string& path, const std::string& referrer);

  bool Has(const std::string& path) const { return files.count(path) != 0; }
  const std::map<std::string, KitFile>& Files() const { return files; }
  const std::vector<std::string>& Failures() const { return failures; }

  // A reduced kit for quick checks: the modules keep every kind of file but fewer of each.
  bool Subset() const { return subset; }
  // How many frames of an animation of `full` frames to draw: all, or the first two in a subset.
  int Frames(int full) const { return subset && full > 2 ? 2 : full; }

  // Whole-kit rules no single module can check: every required file exists; no image names that the loader would take for another
  // image's alpha companion, and level paths that the board switch would take for a screen.
  void CheckCrossRules();

 private:
  bool subset;
  std::map<std::string, KitFile> files;
  std::vector<std::string> failures;
  std::map<std::string, std::string> required;
};

}  // namespace Datakit
