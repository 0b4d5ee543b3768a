#pragma once

#include <memory>
#include <string>

#include "framework/platform/AudioDevice.h"

namespace Quor::Platform {

// The default output through SDL's audio (float stereo at 44.1 kHz; SDL converts when the hardware
// wants another format). Null, with errorText, when SDL has no usable audio driver: the game then
// runs silent. A device that disappears later keeps being asked for frames that go nowhere.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& errorText);

}  // namespace Quor::Platform
