/*
 * Render clears the output, mixes every playing voice into it under the lock, then applies the
 * master gain and clips. MixVoice splits a voice's share into passes: each pass fetches the source
 * frames it covers into the shared scratch buffer through FetchFrames, interpolates between
 * neighbouring frames, and advances the voice's position. Voice handles take the same mutex for
 * each change, and a destroyed Voice unregisters its state through Remove.
 */
#include "framework/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Quor {

namespace {

constexpr int kOutputChannels = Platform::AudioDevice::kOutputChannels;
// Source frames fetched at once per voice; a pass mixes as many output frames as they cover.
constexpr size_t kScratchFrames = 2048;
// Besides the frames a pass advances over, it needs three more: the partial ones at both ends and the
// one the last output frame is interpolated towards.
constexpr size_t kPassMargin = 3;
// Source frames per output frame at the highest frequency; the assertion keeps framesPerPass in
// MixVoice at one or more, since a pass of zero frames would never advance the loop.
constexpr double kFastestStep = Mixer::kMaxFrequency / Mixer::kOutputRate;
static_assert(static_cast<double>(kScratchFrames - kPassMargin) / kFastestStep >= 1.0,
              "Even the fastest voice must mix at least one output frame per pass.");

// Source frames per output frame at `hertz`, a positive frequency.
double StepAt(double hertz) {
  // Clamping bounds the step, so a pass never needs more source frames than the scratch buffer
  // holds.
  return std::clamp(hertz, Mixer::kMinFrequency, Mixer::kMaxFrequency) / Mixer::kOutputRate;
}

}  // namespace

struct Mixer::VoiceState {
  std::unique_ptr<VoiceSource> source;
  int channels = 1;
  int64_t length = 0;
  // Source frames per output frame.
  double step = 1.0;
  // The source frame (with its fraction) the next output frame is taken from; always within the source.
  double position = 0.0;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  bool looping = false;
  bool playing = false;
};

Mixer::Mixer() : scratch(kScratchFrames * kOutputChannels) {}

Mixer::~Mixer() = default;

std::unique_ptr<Mixer::Voice> Mixer::CreateVoice(std::unique_ptr<VoiceSource> source) {
  if (!source || source->LengthFrames() <= 0 || source->SampleRate() == 0) return nullptr;
  if (source->Channels() != 1 && source->Channels() != 2) return nullptr;
  auto state = std::make_unique<VoiceState>();
  state->channels = source->Channels();
  state->length = source->LengthFrames();
  state->step = StepAt(source->SampleRate());
  state->source = std::move(source);
  // The Voice owns the state; the mixer keeps only this raw pointer, which stays valid until the
  // Voice's destructor removes it.
  VoiceState* registered = state.get();
  std::unique_ptr<Voice> voice(new Voice(*this, std::move(state)));
  const std::lock_guard lock(mutex);
  voices.push_back(registered);
  return voice;
}

void Mixer::Remove(const VoiceState* voice) {
  const std::lock_guard lock(mutex);
  std::erase(voices, voice);
}

void Mixer::SetMasterGain(float gain) {
  const std::lock_guard lock(mutex);
  masterGain = gain;
}

void Mixer::Render(float* out, size_t frames) {
  // Cleared before taking the lock, since each voice adds into the buffer rather than writing it.
  std::fill(out, out + frames * kOutputChannels, 0.0f);
  const std::lock_guard lock(mutex);
  for (VoiceState* voice : voices) {
    if (voice->playing) MixVoice(*voice, out, frames);
  }
  // Gain and clipping come after all voices are summed, so overlapping voices are limited as a
  // whole.
  for (size_t i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i] * masterGain, -1.0f, 1.0f);
}

void Mixer::MixVoice(VoiceState& voice, float* out, size_t frames) {
  const double step = voice.step;
  const auto length = static_cast<double>(voice.length);
  // With step 1.0 a pass covers 2045 output frames; with step 2.0 it covers 1022, needing about
  // 2045 source frames plus the margin.
  const auto framesPerPass = static_cast<size_t>(static_cast<double>(kScratchFrames - kPassMargin) / step);
  size_t done = 0;
  while (done < frames && voice.playing) {
    size_t count = std::min(frames - done, framesPerPass);
    if (!voice.looping) {
      // Output frames whose position still lies inside the source.
      const auto untilEnd = static_cast<size_t>(std::ceil((length - voice.position) / step));
      count = std::min(count, untilEnd);
    }
    const auto first = static_cast<int64_t>(voice.position);
    // The +1 takes in the frame the last output frame is interpolated towards.
    const auto last = static_cast<int64_t>(voice.position + static_cast<double>(count - 1) * step) + 1;
    FetchFrames(voice, first, static_cast<size_t>(last - first + 1));

    // The fraction of the first frame, so scratch index 0 corresponds to source frame `first`.
    const double start = voice.position - static_cast<double>(first);
    float* to = out + done * kOutputChannels;
    const float* from = scratch.data();
    const float gainLeft = voice.gainLeft;
    const float gainRight = voice.gainRight;
    if (voice.channels == 1) {
      for (size_t j = 0; j < count; ++j) {
        const double at = start + static_cast<double>(j) * step;
        const auto index = static_cast<size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        // index + 1 is always fetched, because `last` includes the frame after the last position.
        const float sample = from[index] + (from[index + 1] - from[index]) * fraction;
        to[2 * j] += sample * gainLeft;
        to[2 * j + 1] += sample * gainRight;
      }
    } else {
      for (size_t j = 0; j < count; ++j) {
        const double at = start + static_cast<double>(j) * step;
        const auto index = static_cast<size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        // Stereo frames are interleaved, so frame[2] and frame[3] are the next frame's left and
        // right.
        const float* frame = from + 2 * index;
        to[2 * j] += (frame[0] + (frame[2] - frame[0]) * fraction) * gainLeft;
        to[2 * j + 1] += (frame[1] + (frame[3] - frame[1]) * fraction) * gainRight;
      }
    }

    voice.position += static_cast<double>(count) * step;
    if (voice.position >= length) {
      if (voice.looping) {
        // With length 100 and position 101.5, the voice continues at 1.5.
        voice.position = std::fmod(voice.position, length);
      } else {
        voice.playing = false;
        // A finished voice that is not looping rewinds, so the next Play starts from the
        // beginning.
        voice.position = 0.0;
      }
    }
    done += count;
  }
}

void Mixer::FetchFrames(VoiceState& voice, int64_t first, size_t count) {
  const auto channels = static_cast<size_t>(voice.channels);
  float* to = scratch.data();
  int64_t frame = first;
  size_t filled = 0;
  while (filled < count) {
    // Past the end a looping voice reads from frame 0 again; otherwise the rest is left to the
    // silence after the loop.
    if (frame >= voice.length) {
      if (!voice.looping) break;
      frame = 0;
    }
    // Never asks the source for frames beyond its length.
    const size_t wanted = std::min(count - filled, static_cast<size_t>(voice.length - frame));
    const size_t got = voice.source->Read(frame, wanted, to + filled * channels);
    // A source that cannot decode further is heard as silence there.
    std::fill(to + (filled + got) * channels, to + (filled + wanted) * channels, 0.0f);
    filled += wanted;
    frame += static_cast<int64_t>(wanted);
  }
  std::fill(to + filled * channels, to + count * channels, 0.0f);
}

// --- Voice ---

Mixer::Voice::Voice(Mixer& owner, std::unique_ptr<VoiceState> voiceState)
    : mixer(owner), state(std::move(voiceState)) {}

// The state is taken out of the list before the member that owns it is destroyed, so Render never
// reaches freed state.
Mixer::Voice::~Voice() { mixer.Remove(state.get()); }

void Mixer::Voice::SetGains(float left, float right) {
  const std::lock_guard lock(mixer.mutex);
  state->gainLeft = left;
  state->gainRight = right;
}

void Mixer::Voice::SetFrequency(double hertz) {
  // The negated test also rejects NaN.
  if (!(hertz > 0.0)) return;
  const double step = StepAt(hertz);
  const std::lock_guard lock(mixer.mutex);
  state->step = step;
}

void Mixer::Voice::Play(bool looping) {
  const std::lock_guard lock(mixer.mutex);
  state->looping = looping;
  state->playing = true;
}

void Mixer::Voice::Stop() {
  const std::lock_guard lock(mixer.mutex);
  state->playing = false;
}

void Mixer::Voice::SetPosition(int64_t frame) {
  const std::lock_guard lock(mixer.mutex);
  // A frame outside the source falls back to the start.
  state->position = frame >= 0 && frame < state->length ? static_cast<double>(frame) : 0.0;
}

int64_t Mixer::Voice::GetPosition() const {
  const std::lock_guard lock(mixer.mutex);
  // The fraction between frames is dropped.
  return static_cast<int64_t>(state->position);
}

bool Mixer::Voice::IsPlaying() const {
  const std::lock_guard lock(mixer.mutex);
  return state->playing;
}

}  // namespace Quor
