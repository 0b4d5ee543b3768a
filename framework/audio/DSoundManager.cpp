/*
 * Manages sound samples and the instances that play them. A fixed table of sample slots indexed by
 * id is guarded by samplesMutex, together with per-id base volumes and pans. A fixed array of
 * channels each owns at most one DSoundInstance. GetSoundInstance copies a slot's data and
 * settings into a new instance. The instance combines its own volume, its base volume and the
 * manager's level into one attenuation, and turns that and its pan into left and right gains on
 * its mixer voice. Released or finished instances are freed lazily when a channel is needed.
 */
#include "framework/audio/DSoundManager.h"

#include <algorithm>

#include "framework/app/automation/Trace.h"
#include "framework/audio/AudioLaws.h"

namespace Quor {

namespace {

// Finished voices are cleared out at most this often; until then a finished voice's channel is
// still reused when a new voice needs one.
constexpr uint64_t kSweepIntervalMs = 1000;

}  // namespace

// --- DSoundInstance ---

DSoundInstance::DSoundInstance(const DSoundManager& owner, std::unique_ptr<Mixer::Voice> mixerVoice,
                               const Setup& setup)
    : manager(owner),
      voice(std::move(mixerVoice)),
      sampleId(setup.sampleId),
      sampleFrequency(setup.sampleFrequency),
      basePan(setup.basePan),
      baseVolume(setup.baseVolume) {
  // The voice gets its gains before it can be played.
  ApplyVolume();
}

int32_t DSoundInstance::Attenuation() const {
  // Example: volume 1, base volume 0.5 and a manager level of 1 give level 0.5, attenuation -605
  // and a gain of about 0.498.
  return AudioLaws::AttenuationOf(volume * baseVolume * manager.GetVolume());
}

void DSoundInstance::ApplyVolume() {
  if (!voice) return;
  const float gain = AudioLaws::GainOf(Attenuation());
  const AudioLaws::StereoGains sides = AudioLaws::PanGains(DevicePan());
  voice->SetGains(gain * sides.left, gain * sides.right);
}

void DSoundInstance::Release() {
  if (voice) voice->Stop();
  released = true;
}

void DSoundInstance::SetBaseVolume(double level) {
  baseVolume = level;
  ApplyVolume();
}

void DSoundInstance::SetBasePan(int32_t panValue) {
  basePan = panValue;
  ApplyVolume();
}

void DSoundInstance::AdjustPitch(double semitones) {
  // Example: a 44100 Hz sample raised 12 semitones plays at about 88200 Hz. Results are kept
  // within 100 to 100000 Hz, and without a voice nothing changes.
  if (voice) voice->SetFrequency(AudioLaws::PitchedFrequency(sampleFrequency, semitones));
}

void DSoundInstance::SetVolume(double level) {
  volume = level;
  ApplyVolume();
}

void DSoundInstance::SetPan(int32_t panValue) {
  pan = panValue;
  ApplyVolume();
}

bool DSoundInstance::Play(bool looping, bool autoReleaseWhenDone) {
  if (voice) voice->Stop();
  started = true;
  autoRelease = autoReleaseWhenDone;
  JsonValue fields = JsonValue::MakeObject();
  fields["id"] = JsonValue(sampleId);
  fields["name"] = JsonValue(manager.GetSoundName(sampleId));
  fields["looping"] = JsonValue(looping);
  fields["level"] = JsonValue(volume * baseVolume * manager.GetVolume());
  fields["attenuation"] = JsonValue(Attenuation());
  fields["pan"] = JsonValue(DevicePan());
  // The play is traced even when there is no voice, marked as not audible, and Play then reports
  // false.
  fields["audible"] = JsonValue(voice != nullptr);
  Trace::Event("sound_play", fields);
  if (!voice) return false;
  voice->Play(looping);
  return true;
}

void DSoundInstance::Stop() {
  if (voice) {
    voice->Stop();
    voice->SetPosition(0);
  }
  // Stop rewinds the voice and clears autoRelease, so a stopped instance stays allocated until
  // Release is called.
  autoRelease = false;
}

bool DSoundInstance::IsPlaying() const { return started && voice && voice->IsPlaying(); }

bool DSoundInstance::IsReleased() {
  // Auto-release is decided lazily here: an instance started with autoRelease that is no longer
  // playing becomes released and stays so. An instance that was never played does not count as
  // finished.
  if (!released && autoRelease && started && !IsPlaying()) released = true;
  return released;
}

// --- DSoundManager ---

DSoundManager::DSoundManager(Mixer* outputMixer, const std::string& applicationDataFolder,
                             const Platform::Clock& timeSource)
    : mixer(outputMixer), loader(applicationDataFolder), clock(timeSource) {
  baseVolumes.fill(1.0);
}

DSoundManager::~DSoundManager() = default;

int32_t DSoundManager::FreeIdLocked() const {
  // Callers hold samplesMutex. A slot is free when its name is empty, and free slots are handed
  // out from the highest id down.
  for (int32_t id = kMaxSounds - 1; id >= 0; --id) {
    if (samples[static_cast<size_t>(id)].name.empty()) return id;
  }
  return -1;
}

int32_t DSoundManager::LoadSound(const std::string& name) {
  int32_t id = -1;
  {
    const std::lock_guard lock(samplesMutex);
    const auto held =
        std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.name == name; });
    // A name already held returns its id, even while its data is still being loaded by another
    // call.
    if (held != samples.end()) return static_cast<int32_t>(held - samples.begin());
    id = FreeIdLocked();
    if (id < 0) return -1;
    // The slot is reserved by name under the lock. Decoding then happens outside the lock, so
    // other threads are not held up.
    samples[static_cast<size_t>(id)] = Sample{name, nullptr};
  }
  return FillReserved(id, name) ? id : -1;
}

bool DSoundManager::LoadSound(int32_t id, const std::string& name) {
  if (!ValidId(id)) return false;
  {
    const std::lock_guard lock(samplesMutex);
    // Whatever this id held before is replaced.
    samples[static_cast<size_t>(id)] = Sample{name, nullptr};
  }
  return FillReserved(id, name);
}

bool DSoundManager::FillReserved(int32_t id, const std::string& name) {
  // Without a device there is nothing to decode for: the id plays silently.
  const LoadedSample loaded = mixer ? loader.Load(name) : LoadedSample{};
  // Without a mixer every load succeeds; with one, a load succeeds only when the loader produced
  // data.
  const bool ok = !mixer || loaded.data != nullptr;
  {
    const std::lock_guard lock(samplesMutex);
    Sample& sample = samples[static_cast<size_t>(id)];
    // Another load may have claimed the id meanwhile; the later one wins.
    if (sample.name == name && !sample.data) {
      // On failure the name is cleared, which frees the id again.
      if (ok)
        sample.data = loaded.data;
      else
        sample.name.clear();
    }
  }
  JsonValue fields = JsonValue::MakeObject();
  fields["id"] = JsonValue(id);
  fields["name"] = JsonValue(name);
  fields["source"] = JsonValue(mixer ? OriginName(loaded.origin) : "none");
  Trace::Event("sound_load", fields);
  return ok;
}

void DSoundManager::ReleaseSound(int32_t id) {
  if (!ValidId(id)) return;
  const std::lock_guard lock(samplesMutex);
  samples[static_cast<size_t>(id)] = Sample{};
}

void DSoundManager::ReleaseSounds() {
  const std::lock_guard lock(samplesMutex);
  samples.fill(Sample{});
}

void DSoundManager::SetVolume(double level) {
  masterVolume = level;
  // Every live instance, released or not, recomputes its gains using the new level.
  for (const auto& channel : channels) {
    if (channel) channel->ApplyVolume();
  }
  JsonValue fields = JsonValue::MakeObject();
  fields["level"] = JsonValue(level);
  Trace::Event("sound_level", fields);
}

void DSoundManager::SetBaseVolume(int32_t id, double level) {
  if (!ValidId(id)) return;
  const std::lock_guard lock(samplesMutex);
  // Base settings are copied into an instance when it is created, so instances that already exist
  // keep their old values.
  baseVolumes[static_cast<size_t>(id)] = level;
}

void DSoundManager::SetBasePan(int32_t id, int32_t pan) {
  if (!ValidId(id)) return;
  const std::lock_guard lock(samplesMutex);
  basePans[static_cast<size_t>(id)] = pan;
}

void DSoundManager::DeleteReleasedVoices() {
  for (auto& channel : channels) {
    if (channel && channel->IsReleased()) channel.reset();
  }
}

SoundInstance* DSoundManager::GetSoundInstance(int32_t id) {
  if (!ValidId(id)) return nullptr;
  Sample sample;
  DSoundInstance::Setup setup;
  {
    const std::lock_guard lock(samplesMutex);
    sample = samples[static_cast<size_t>(id)];
    setup.baseVolume = baseVolumes[static_cast<size_t>(id)];
    setup.basePan = basePans[static_cast<size_t>(id)];
  }
  if (sample.name.empty()) return nullptr;

  const uint64_t now = clock.NowMs();
  if (now - lastSweepMs > kSweepIntervalMs) {
    DeleteReleasedVoices();
    lastSweepMs = now;
  }
  // An empty channel is preferred. Failing that, the first released instance's channel is reused;
  // otherwise the request is dropped and traced.
  auto channel = std::find(channels.begin(), channels.end(), nullptr);
  if (channel == channels.end()) {
    channel = std::find_if(channels.begin(), channels.end(), [](auto& voice) { return voice->IsReleased(); });
  }
  if (channel == channels.end()) {
    JsonValue fields = JsonValue::MakeObject();
    fields["id"] = JsonValue(id);
    Trace::Event("sound_dropped", fields);
    return nullptr;
  }

  std::unique_ptr<Mixer::Voice> voice;
  // Without a mixer or sample data the instance gets no voice. It can still be controlled but
  // stays silent, and its Play returns false.
  if (mixer && sample.data) {
    voice = mixer->CreateVoice(std::make_unique<SampleSource>(sample.data));
    setup.sampleFrequency = sample.data->sampleRate;
  }
  setup.sampleId = id;
  // The finished voice that had the channel goes first.
  channel->reset();
  *channel = std::make_unique<DSoundInstance>(*this, std::move(voice), setup);
  // The channel keeps ownership. The instance is freed by a later sweep once released, by reuse of
  // its channel, or by ReleaseChannels.
  return channel->get();
}

void DSoundManager::ReleaseChannels() {
  for (auto& channel : channels) channel.reset();
}

void DSoundManager::SetMasterVolume(double level) {
  // This output level is separate from the per-sound level set by SetVolume. For example, 1.5 is
  // stored and applied as 1.0.
  waveOutLevel = std::clamp(level, 0.0, 1.0);
  if (mixer) mixer->SetMasterGain(static_cast<float>(waveOutLevel));
}

void DSoundManager::StopAllSounds() {
  for (const auto& channel : channels) {
    if (channel) channel->Stop();
  }
}

int32_t DSoundManager::GetFreeSoundId() const {
  const std::lock_guard lock(samplesMutex);
  return FreeIdLocked();
}

int32_t DSoundManager::GetNumSounds() const {
  const std::lock_guard lock(samplesMutex);
  return static_cast<int32_t>(
      std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return !s.name.empty(); }));
}

std::string DSoundManager::GetSoundName(int32_t id) const {
  if (!ValidId(id)) return {};
  const std::lock_guard lock(samplesMutex);
  // The name is returned as a copy, so it stays valid after the lock is released.
  return samples[static_cast<size_t>(id)].name;
}

}  // namespace Quor
