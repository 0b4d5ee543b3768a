/*
 * Creates an output around a fresh mixer, keeping the device only once it has started on that
 * mixer.
 */
#include "framework/audio/AudioOutput.h"

namespace Quor {

std::unique_ptr<AudioOutput> AudioOutput::Start(std::unique_ptr<Platform::AudioDevice> device) {
  if (!device) return nullptr;
  std::unique_ptr<AudioOutput> output(new AudioOutput());
  if (!device->Start(output->mixer)) return nullptr;
  output->device = std::move(device);
  return output;
}

}  // namespace Quor
