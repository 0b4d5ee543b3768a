#include "framework/platform/SdlAudioDevice.h"

#include <SDL.h>

namespace Quor::Platform {

namespace {

// About 23 ms per pull: short enough for effects to start promptly, long enough not to underrun
// on a busy machine.
constexpr Uint16 kFramesPerPull = 1024;

class SdlAudioDevice final : public AudioDevice {
 public:
  // SDL counts nested starts of its parts, so the window system and the sound start and stop
  // independently.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& errorText) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      errorText = std::string("no sound: ") + SDL_GetError();
      return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kFramesPerPull;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No format changes allowed: SDL converts our stream to whatever the hardware takes.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->id == 0) {
      errorText = std::string("no sound: ") + SDL_GetError();
      return nullptr;
    }
    return device;
  }

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  ~SdlAudioDevice() override {
    // Closing waits for a running callback, so the source is never used after this.
    if (id != 0) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  bool Start(AudioSource& audioSource) override {
    SDL_LockAudioDevice(id);
    source = &audioSource;
    SDL_UnlockAudioDevice(id);
    SDL_PauseAudioDevice(id, 0);
    return true;
  }

 private:
  SdlAudioDevice() = default;

  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(userdata);
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * kOutputChannels);
    device->source->Render(reinterpret_cast<float*>(stream), frames);
  }

  SDL_AudioDeviceID id = 0;
  AudioSource* source = nullptr;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& errorText) {
  return SdlAudioDevice::Open(errorText);
}

}  // namespace Quor::Platform
