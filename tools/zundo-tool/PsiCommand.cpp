// zundo-tool psi: runs a particle description the way the game does and reports every step.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "render/particles/ParticleFile.h"
#include "render/particles/ParticleSystem.h"

namespace ZundoTool {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;
// The game steps its systems once per 10 ms tick.
constexpr float kUpdatesPerSecond = 100.0f;
// Equals 1 / kUpdatesPerSecond, so N steps cover N × 10 ms.
constexpr float kTickSeconds = 0.01f;

int PrintPsiUsage() {
  std::fprintf(stderr,
               "usage: zundo-tool psi FILE --steps N\n"
               "  starts the particle system of FILE (a .psi description) at (0, 0), advances it N ticks\n"
               "  of 10 ms and prints the live particle count and the emitter's age after each; stops\n"
               "  early when the system has finished (the game deletes it then)\n");
  return kBadUsage;
}

// The two sentinel ages are matched exactly. Any other age prints with %g, so 0.05 shows as
// "0.05".
std::string DescribeAge(float age) {
  if (age == Quor::CParticleSystem::kStopped) return "stopped";
  if (age == Quor::CParticleSystem::kEndless) return "endless";
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(age));
  return text;
}

void PrintDescription(const std::string& path, const Quor::ParticleDescription& description) {
  const Quor::ParticleInfo& info = description.info;
  std::printf("%s: emission %d/s, lifetime %g s, particle life %g..%g s, %s, clip polygon %zu points\n",
              path.c_str(), info.emission, static_cast<double>(info.lifetime),
              static_cast<double>(info.particleLifeMin), static_cast<double>(info.particleLifeMax),
              description.additive ? "additive" : "normal", description.clipPolygon.size());
}

// A step count: digits only, at least 0.
std::optional<int> ParseSteps(const std::string& text) {
  // Nine digits at most keeps atoi within int range (999999999 < 2147483647). "0" is accepted and
  // runs no steps, so only the description line is printed.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::atoi(text.c_str());
}

}  // namespace

int RunPsi(const std::vector<std::string>& args) {
  // The order is fixed: FILE first, then "--steps", then N.
  if (args.size() != 3 || args[1] != "--steps") return PrintPsiUsage();
  const std::optional<int> steps = ParseSteps(args[2]);
  if (!steps) return PrintPsiUsage();

  std::string whyNot;
  const std::optional<Quor::ParticleDescription> description = Quor::LoadParticleFile(args[0], &whyNot);
  if (!description) {
    std::fprintf(stderr, "zundo-tool psi: %s\n", whyNot.c_str());
    return kFailure;
  }
  PrintDescription(args[0], *description);

  Quor::CParticleSystem system(*description, nullptr, kUpdatesPerSecond);
  // The emitter starts at the origin, as the usage text states.
  system.RestartAt(0, 0);
  for (int step = 1; step <= *steps; ++step) {
    system.Advance(kTickSeconds);
    std::printf("step %d: live %d, age %s\n", step, system.GetLiveCount(),
                DescribeAge(system.GetAge()).c_str());
    // Checked after printing, so the step on which the system finishes is still reported.
    if (system.IsFinished()) {
      std::printf("finished after step %d\n", step);
      break;
    }
  }
  return kSuccess;
}

}  // namespace ZundoTool
