#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/audio/Mixer.h"

namespace Quor::Fuzzing {

// Plays a decoded sound, looping, for longer than one pass of the mixer, as the game would in a level:
// whatever the file claims, the mix must stay in memory it owns and give finite levels.
inline void MixOnePass(std::unique_ptr<VoiceSource> source) {
  constexpr size_t kFrames = 4096;
  Mixer mixer;
  const std::unique_ptr<Mixer::Voice> voice = mixer.CreateVoice(std::move(source));
  if (!voice) return;
  voice->Play(true);
  auto out = std::make_unique<float[]>(kFrames * 2);
  mixer.Render(out.get(), kFrames);
  if (!std::all_of(out.get(), out.get() + kFrames * 2, [](float v) { return std::isfinite(v); }))
    std::abort();
}

inline void MixOnePass(const SampleData& sample) {
  MixOnePass(std::make_unique<SampleSource>(std::make_shared<const SampleData>(sample)));
}

}  // namespace Quor::Fuzzing
