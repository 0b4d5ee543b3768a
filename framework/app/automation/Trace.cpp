/*
 * Writes the trace through process-wide static state: a file guarded by a mutex, plus the current
 * tick and an open flag kept atomic so Event can return cheaply while tracing is off.
 */
#include "framework/app/automation/Trace.h"

#include <cerrno>
#include <cstring>

namespace Quor {

std::mutex Trace::mutex;
std::unique_ptr<std::FILE, Trace::FileCloser> Trace::file;
std::atomic<uint32_t> Trace::tick{0};
std::atomic<bool> Trace::open{false};

bool Trace::Open(const std::string& path, std::string& errorText) {
  std::lock_guard<std::mutex> guard(mutex);
  // A second Open replaces the earlier file, which the closer then shuts.
  file.reset(std::fopen(path.c_str(), "w"));
  if (!file) {
    errorText = "cannot write the trace file " + path + ": " + std::strerror(errno);
    open = false;
    return false;
  }
  open = true;
  return true;
}

void Trace::Close() {
  std::lock_guard<std::mutex> guard(mutex);
  open = false;
  file.reset();
}

bool Trace::IsOpen() { return open.load(); }

void Trace::SetTick(uint32_t newTick) { tick = newTick; }

void Trace::Event(const std::string& name, const JsonValue& fields) {
  if (!open.load()) return;
  JsonValue line = JsonValue::MakeObject();
  line["tick"] = JsonValue(tick.load());
  line["event"] = JsonValue(name);
  // Fields are added after tick and event, so a field named tick or event overwrites that entry in
  // place. The line is serialized before the lock is taken.
  for (const auto& [key, value] : fields.Members()) line[key] = value;
  const std::string text = line.Serialize();
  std::lock_guard<std::mutex> guard(mutex);
  if (!file) return;
  std::fputs(text.c_str(), file.get());
  std::fputc('\n', file.get());
  std::fflush(file.get());
}

}  // namespace Quor
