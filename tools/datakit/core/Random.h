#pragma once

#include <cstdint>
#include <string_view>

namespace Datakit {

// A small generator seeded from a name, so every picture or sound draws the same "random" details in
// every generation, whatever else was generated before it.
class Random {
 public:
  explicit Random(std::string_view seedName) {
    // FNV-1a of the name.
    state = 1469598103934665603ull;
    for (const char c : seedName) state = (state ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  }

  // SplitMix64.
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(count)); }

 private:
  uint64_t state;
};

}  // namespace Datakit
