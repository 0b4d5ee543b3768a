/*
 * Helpers for tests that touch files. TempDir makes a unique folder with mkdtemp and deletes it
 * with everything inside when destroyed. WriteTextFile and ReadTextFile move a whole file in
 * binary mode, so no line endings are changed.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Quor::Platform::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zundo-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place; if it fails, path stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing, and it also covers an empty or
    // already removed path.
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path; }
  std::string File(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};

inline void WriteTextFile(const std::string& path, const std::string& text) {
  // The temporary stream flushes and closes at the end of the statement.
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::string& path) {
  std::ostringstream text;
  // If the file cannot be opened, nothing is copied and the result is an empty string.
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace Quor::Platform::Testing
