#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "framework/app/automation/JsonValue.h"

namespace Quor {

// The event trace of a run: one JSON object per line, each stamped with the tick it happened in.
// Off unless a file was opened; then any subsystem (main or loading thread) may record events.
class Trace {
 public:
  // Starts writing to the file; false (with errorText) when it cannot be created.
  static bool Open(const std::string& path, std::string& errorText);
  static void Close();
  static bool IsOpen();
  static void SetTick(uint32_t tick);
  // Records {"tick": N, "event": name, ...fields}. Does nothing while no trace is open.
  static void Event(const std::string& name, const JsonValue& fields = JsonValue::MakeObject());

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  static std::mutex mutex;
  static std::unique_ptr<std::FILE, FileCloser> file;
  static std::atomic<uint32_t> tick;
  static std::atomic<bool> open;
};

}  // namespace Quor
