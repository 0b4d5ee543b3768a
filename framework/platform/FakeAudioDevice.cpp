/*
 * Start records the source only when the device was built startable; Pull zero-fills a buffer and
 * lets that source render into it.
 */
#include "framework/platform/FakeAudioDevice.h"

namespace Quor::Platform {

bool FakeAudioDevice::Start(AudioSource& source) {
  if (!canStart) return false;
  started = &source;
  return true;
}

std::vector<float> FakeAudioDevice::Pull(size_t frames) {
  std::vector<float> out(frames * kOutputChannels, 0.0f);
  if (started != nullptr) started->Render(out.data(), frames);
  return out;
}

}  // namespace Quor::Platform
