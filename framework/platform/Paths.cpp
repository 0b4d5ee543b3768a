/*
 * Works out the per-user folders of the XDG scheme from an injected Environment, creates folders,
 * finds the running program's folder and joins paths. Environment values count only when absolute
 * and lose their trailing slashes. A folder that cannot be known comes back empty, and the callers
 * pass that empty result on instead of building a relative path.
 */
#include "framework/platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Quor::Platform {

namespace {

// A lone "/" is kept: "///" becomes "/", "/a//" becomes "/a".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string AbsoluteOrEmpty(const std::string& path) {
  return !path.empty() && path.front() == '/' ? WithoutTrailingSlashes(path) : std::string();
}

std::string XdgFolder(const Environment& env, const char* variable, const char* belowHome) {
  const std::string set = AbsoluteOrEmpty(env(variable));
  if (!set.empty()) return set;
  const std::string home = AbsoluteOrEmpty(env("HOME"));
  return home.empty() ? std::string() : JoinPath(home, belowHome);
}

std::string HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A buffer too small for the entry, or no entry for the user, gives an empty home.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An empty value counts as unset, so HOME="" also falls back to the password database.
    if (value && *value) return std::string(value);
    return name == "HOME" ? HomeFromPasswordDatabase() : std::string();
  };
}

std::string ConfigHome(const Environment& env) { return XdgFolder(env, "XDG_CONFIG_HOME", ".config"); }
std::string DataHome(const Environment& env) { return XdgFolder(env, "XDG_DATA_HOME", ".local/share"); }
std::string RuntimeDir(const Environment& env) { return AbsoluteOrEmpty(env("XDG_RUNTIME_DIR")); }

std::string ApplicationDataFolder(const std::string& company, const std::string& product,
                                  const Environment& env) {
  std::string folder = DataHome(env);
  if (folder.empty()) return folder;
  for (const std::string* part : {&company, &product})
    if (!part->empty()) folder = JoinPath(folder, *part);
  // The folder is never empty here, as DataHome is absolute: "/h/.local/share" with "Co" and
  // "Game" gives "/h/.local/share/Co/Game/".
  return folder.back() == '/' ? folder : folder + "/";
}

bool EnsureDirectory(const std::string& path, std::string& errorText, unsigned mode) {
  if (path.empty()) {
    errorText = "no folder was given";
    return false;
  }
  // Each prefix ending before a slash is a parent; the whole path comes last.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      errorText = "cannot create folder " + prefix + ": " + std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  if (IsDirectory(path)) return true;
  errorText = "cannot create folder " + path + ": a file of that name is in the way";
  return false;
}

std::string ExecutableDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink writes no terminator and silently truncates, so a result filling the whole buffer
    // may be cut short and is retried with twice the room.
    if (static_cast<size_t>(length) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<size_t>(length));
      const size_t slash = path.rfind('/');
      if (slash == std::string::npos) return {};
      // A program directly in the root, "/game", gives "/".
      return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder gives the name alone; "a/" and "b" give "a/b" without a doubled slash.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace Quor::Platform
