/*
 * Collects generated files in a map keyed by path and records problems as failure messages instead
 * of stopping. Add rejects malformed or repeated paths, and Require notes which file names which.
 * CheckCrossRules runs once everything is added: it checks those references and then two kinds of
 * name clash across all paths.
 */
#include "tools/datakit/core/Kit.h"

#include <array>
#include <set>

namespace Datakit {

namespace {

// Accepts only relative paths with no leading or trailing slash, no backslash, no empty segment
// and no ".." anywhere, so even "a..b.png" is refused.
bool IsWellFormed(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find("//") != std::string::npos) return false;
  return path.find("..") == std::string::npos;
}

// Strips only the last extension, and only when its dot lies in the final segment: "a.b/c" stays
// whole, and "x/y.tar.png" becomes "x/y.tar".
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

bool IsPicture(const std::string& path) { return path.ends_with(".png"); }

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

void Kit::Add(const std::string& path, std::vector<uint8_t> bytes, Storage storage) {
  if (!IsWellFormed(path)) return Fail(path, "not a relative path with '/' separators");
  // emplace leaves an existing entry alone when the key is taken, so the first file stays and the
  // second is only recorded as a failure.
  if (!files.emplace(path, KitFile{std::move(bytes), storage}).second) {
    Fail(path, "generated twice");
  }
}

void Kit::AddText(const std::string& path, std::string_view text, Storage storage) {
  Add(path, std::vector<uint8_t>(text.begin(), text.end()), storage);
}

void Kit::Fail(const std::string& path, const std::string& reason) {
  failures.push_back(path + ": " + reason);
}

void Kit::Require(const std::string& path, const std::string& referrer) { required.emplace(path, referrer); }

void Kit::CheckCrossRules() {
  for (const auto& [path, referrer] : required) {
    // The failure is filed under the referrer, so the message points at the file that names the
    // missing one.
    if (!Has(path)) Fail(referrer, "names '" + path + "', which the kit does not have");
  }
  // The loader looks for "<dir>/_<file>" and "<path>_" as the alpha of "<path>", ignoring case.
  std::set<std::string> pictures;
  // Picture names are lowered and stripped of their extension, so the clash test ignores case and
  // extension.
  for (const auto& [path, file] : files) {
    if (IsPicture(path)) pictures.insert(Lower(WithoutExtension(path)));
  }
  for (const std::string& picture : pictures) {
    const size_t slash = picture.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : picture.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
    // Example: with "img/a" present, either "img/_a" or "img/a_" makes "img/a" fail.
    if (pictures.count(folder + "_" + name) || pictures.count(picture + "_")) {
      Fail(picture, "another picture's name would be read as its alpha companion");
    }
  }
  // A level path holding one of these is switched to a screen instead of being played. Dialog files
  // never go through the board switch (the hall of fame's own dialog carries its name).
  static constexpr std::array<std::string_view, 6> kScreenNames = {
      "mainmenu.xml", "map.xml", "start_story.xml", "end_story.xml", "loadscreen.xml", "hall_of_fame.xml"};
  for (const auto& [path, file] : files) {
    if (!path.starts_with("data/levels/")) continue;
    for (const std::string_view screen : kScreenNames) {
      // A plain substring test on the lowered path: "data/levels/MyMap.xml" fails because it
      // contains "map.xml".
      if (Lower(path).find(screen) != std::string::npos) Fail(path, "its name selects a screen board");
    }
  }
}

}  // namespace Datakit
