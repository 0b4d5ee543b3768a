#pragma once

#include <string>

// A file of the players' store that a save could not write; it still holds what it held before.
struct CSaveFailure {
  std::string path;
  std::string reason;  // what the system said, for a person looking into it

  bool operator==(const CSaveFailure&) const = default;
};
