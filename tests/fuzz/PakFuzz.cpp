// Feeds arbitrary bytes to the pak archive's directory reader: it must neither crash nor accept a
// directory whose files lie outside the bytes, and every refusal has a reason.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/files/detail/PakDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string whyNot;
  const auto records = Quor::detail::ReadPakDirectory({data, size}, whyNot);
  if (!records) {
    if (whyNot.empty()) std::abort();
    return 0;
  }
  for (const Quor::detail::PakDirectoryRecord& record : *records) {
    if (record.name.empty() || record.start < 0 || record.size < 0 ||
        static_cast<size_t>(record.start) + static_cast<size_t>(record.size) > size) {
      std::abort();
    }
  }
  return 0;
}
