#pragma once

#include <string>
#include <string_view>

namespace Quor::Platform {

// Replaces the file so that a crash or power loss leaves either the old content or the new, never a
// mix: a temporary file in the same folder is written and synced, renamed over the target, and the
// folder synced. A missing folder is created (mode 0700). False, with errorText, on any failure; the
// temporary file is then removed and the old content stays.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& errorText);

// Removes the temporary files that WriteFileAtomically leaves beside `path` when the process is
// killed in the middle of a write. Only regular files named as its temporaries of this very path are
// touched.
void RemoveLeftoverTemporaries(const std::string& path);

enum class ReadResult { Ok, Missing, Failed };

// Reads a whole file. Missing means there is no such file, which is no error for a settings store.
ReadResult ReadWholeFile(const std::string& path, std::string& content, std::string& errorText);

}  // namespace Quor::Platform
