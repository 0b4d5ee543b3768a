#pragma once

#include <optional>
#include <string>

#include "framework/platform/AtomicFile.h"

// One file of the players' store with two companions in the same folder: "<name>.bak", the file's previous
// content that was known good, and "<name>.unreadable", a copy of a file the store could not read, kept for a
// human to look at before the next save replaces it. Every write is atomic (AtomicFile.h).
class CBackedUpFile {
 public:
  CBackedUpFile(const std::string& folder, const std::string& fileName);

  // Files past this size are read as Failed: no store comes near it, and a hostile file must not exhaust
  // memory.
  static constexpr size_t kMaxBytes = 64u << 20;

  Quor::Platform::ReadResult ReadMain(std::string& bytes) const;
  Quor::Platform::ReadResult ReadBackup(std::string& bytes) const;

  // The store took its data from the main file, or from the backup; that content is known good.
  void UseMain(std::string bytes);
  void UseBackup(std::string bytes);
  // Copies the main file to "<name>.unreadable", replacing an older copy.
  void SetAside() const;

  // Removes what writes of the file and of its backup left behind when the game was killed during one.
  void RemoveLeftoverTemporaries() const;

  // Makes the content the main file holds the backup, when it is known good and the backup differs. The store
  // calls this for all its files before writing any of them, so the backups stay one set. False, with
  // errorText, when the backup could not be written.
  bool WriteBackup(std::string& errorText);
  // Skips the write when the file is known to hold the content already. False, with errorText, when the file
  // could not be written; it then keeps its old content.
  bool WriteMain(const std::string& content, std::string& errorText);

  const std::string& Path() const { return path; }

 private:
  const std::string path;
  std::optional<std::string> mainContent;    // what the main file holds, when known good
  std::optional<std::string> backupContent;  // what the backup holds, when known
};
