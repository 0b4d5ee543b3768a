#pragma once

#include <functional>
#include <string>

namespace Quor::Platform {

// Looks an environment variable up; an empty result means unset. Injected so that tests can set any
// environment without touching the process's own.
using Environment = std::function<std::string(const std::string& name)>;

// The process's environment; HOME falls back to the password database when unset.
Environment ProcessEnvironment();

// Folders of the XDG base directory scheme, without a trailing slash; empty when they cannot be known
// (no usable variable and no home). Relative values are ignored, as the scheme asks.
std::string ConfigHome(const Environment& env);  // $XDG_CONFIG_HOME, else ~/.config
std::string DataHome(const Environment& env);    // $XDG_DATA_HOME, else ~/.local/share
std::string RuntimeDir(const Environment& env);  // $XDG_RUNTIME_DIR, else empty

// DataHome/company/product/ with a trailing slash, so file names can be appended; an empty company
// or product is left out. Empty when DataHome is unknown.
std::string ApplicationDataFolder(const std::string& company, const std::string& product,
                                  const Environment& env);

// Creates the folder and any missing parents with the given mode (existing ones are left as they
// are). False, with errorText saying why, when the path cannot be a folder.
bool EnsureDirectory(const std::string& path, std::string& errorText, unsigned mode = 0700);

// The folder holding the running program, without a trailing slash; empty when unknown.
std::string ExecutableDirectory();

// "folder/name" with exactly one slash between them.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace Quor::Platform
