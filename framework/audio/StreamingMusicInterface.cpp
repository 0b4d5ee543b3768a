/*
 * Plays songs through mixer voices, one per loaded song id, kept in an ordered map. LoadMusic
 * reads a file from disk, picks a decoder by its magic bytes and replaces any song under that id.
 * Play, pause and resume set the voice's position and looping. Fades only record a direction and
 * speed, and each Update moves the volume one step and reapplies the gain. Each of these changes
 * is also reported as a trace event carrying the song's id.
 */
#include "framework/audio/StreamingMusicInterface.h"

#include <algorithm>
#include <cstring>

#include "framework/app/automation/Trace.h"
#include "framework/audio/detail/LayerFiles.h"
#include "framework/audio/detail/OggVorbis.h"
#include "framework/audio/detail/SoundFiles.h"

namespace Quor {

namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char (&magic)[5]) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

// The file's format is told by its first bytes, not its name.
std::unique_ptr<VoiceSource> OpenSong(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!detail::ReadFromDisk(fileName, bytes)) return nullptr;
  // Ogg stays encoded and streams, while RIFF and AU are decoded whole into a shared sample. A
  // RIFF file's dependency chunk is accepted unchecked, since songs are not cache files.
  if (StartsWith(bytes, "OggS")) return detail::VorbisStreamSource::Open(std::move(bytes));
  std::optional<SampleData> sample;
  if (StartsWith(bytes, "RIFF"))
    sample = detail::ReadWav(bytes, [](const detail::CacheDependency&) { return true; });
  if (StartsWith(bytes, ".snd")) sample = detail::ReadAu(bytes);
  // Unknown magic, or a failed decode, leaves the sample empty and yields null.
  if (!sample) return nullptr;
  return std::make_unique<SampleSource>(std::make_shared<const SampleData>(std::move(*sample)));
}

void TraceSong(const char* event, int32_t songId, JsonValue fields = JsonValue::MakeObject()) {
  fields["id"] = JsonValue(songId);
  Trace::Event(event, fields);
}

}  // namespace

StreamingMusicInterface::StreamingMusicInterface(Mixer& outputMixer) : mixer(outputMixer) {}

StreamingMusicInterface::~StreamingMusicInterface() = default;

StreamingMusicInterface::Song* StreamingMusicInterface::Find(int32_t songId) {
  const auto found = songs.find(songId);
  return found == songs.end() ? nullptr : &found->second;
}

bool StreamingMusicInterface::LoadMusic(int32_t songId, const std::string& fileName) {
  // OpenSong's result goes to the mixer even when it is null, and the trace records success or
  // failure before the early return.
  std::unique_ptr<Mixer::Voice> stream = mixer.CreateVoice(OpenSong(fileName));
  JsonValue fields = JsonValue::MakeObject();
  fields["file"] = JsonValue(fileName);
  fields["ok"] = JsonValue(stream != nullptr);
  TraceSong("music_load", songId, fields);
  if (!stream) return false;
  Song song;
  song.fileName = fileName;
  song.stream = std::move(stream);
  // Replaces any song already under this id, dropping the old entry's voice with it.
  songs.insert_or_assign(songId, std::move(song));
  return true;
}

// The gain is volume times music level: volume 0.8 at level 0.5 gives 0.4 on both channels. A
// song's volume starts at 0, so it plays silently until SetSongVolume or a fade raises it.
void StreamingMusicInterface::ApplyGain(Song& song) const {
  const auto gain = static_cast<float>(song.volume * masterVolume);
  song.stream->SetGains(gain, gain);
}

void StreamingMusicInterface::Start(int32_t songId, Song& song, int64_t offset, bool noLoop, float gain) {
  // Negative offsets start at frame 0, though the trace below logs the offset as given.
  song.stream->SetPosition(std::max<int64_t>(offset, 0));
  song.repeat = !noLoop;
  song.paused = false;
  song.stream->SetGains(gain, gain);
  song.stream->Play(song.repeat);
  JsonValue fields = JsonValue::MakeObject();
  fields["offset"] = JsonValue(offset);
  fields["loop"] = JsonValue(song.repeat);
  fields["gain"] = JsonValue(static_cast<double>(gain));
  TraceSong("music_play", songId, fields);
}

void StreamingMusicInterface::PlayMusic(int32_t songId, int64_t offset, bool noLoop) {
  if (Song* song = Find(songId))
    Start(songId, *song, offset, noLoop, static_cast<float>(song->volume * masterVolume));
}

void StreamingMusicInterface::StopMusic(int32_t songId) {
  if (Song* song = Find(songId)) {
    song->stream->Stop();
    TraceSong("music_stop", songId);
  }
}

void StreamingMusicInterface::PauseMusic(int32_t songId) {
  Song* song = Find(songId);
  if (!song) return;
  // The position is read before Stop, so ResumeMusic can set it back and play on from there.
  song->pausedPosition = song->stream->GetPosition();
  song->stream->Stop();
  song->paused = true;
  TraceSong("music_pause", songId);
}

void StreamingMusicInterface::ResumeMusic(int32_t songId) {
  Song* song = Find(songId);
  // Only a song paused through PauseMusic resumes; stopped or playing songs are left alone.
  if (!song || !song->paused) return;
  song->stream->SetPosition(song->pausedPosition);
  song->stream->Play(song->repeat);
  song->paused = false;
  TraceSong("music_resume", songId);
}

void StreamingMusicInterface::StopAllMusic() {
  for (auto& [id, song] : songs) StopMusic(id);
}

// Erasing the entry destroys its voice, and any Song pointer from Find for it becomes invalid.
void StreamingMusicInterface::UnloadMusic(int32_t songId) { songs.erase(songId); }

void StreamingMusicInterface::UnloadAllMusic() { songs.clear(); }

void StreamingMusicInterface::PauseAllMusic() {
  for (auto& [id, song] : songs) PauseMusic(id);
}

void StreamingMusicInterface::ResumeAllMusic() {
  for (auto& [id, song] : songs) ResumeMusic(id);
}

void StreamingMusicInterface::FadeIn(int32_t songId, int64_t offset, double speed, bool noLoop) {
  Song* song = Find(songId);
  if (!song) return;
  // The fade grows from the song's current volume, not from 0; only the stream's first gain is 0.
  song->fadeState = 1;
  song->fadeSpeed = speed;
  JsonValue fields = JsonValue::MakeObject();
  fields["speed"] = JsonValue(speed);
  fields["from"] = JsonValue(song->volume);
  TraceSong("music_fade_in", songId, fields);
  // Silent at first; the next tick brings the song's own volume back and lets it grow from there.
  Start(songId, *song, offset, noLoop, 0.0f);
}

// Only records the direction and speed; the volume then falls one step per Update, and the stream
// keeps playing unless stopWhenFaded is set.
void StreamingMusicInterface::FadeOut(int32_t songId, bool stopWhenFaded, double speed) {
  Song* song = Find(songId);
  if (!song) return;
  song->fadeState = -1;
  song->fadeSpeed = speed;
  song->stopWhenFaded = stopWhenFaded;
  JsonValue fields = JsonValue::MakeObject();
  fields["speed"] = JsonValue(speed);
  fields["stop"] = JsonValue(stopWhenFaded);
  fields["from"] = JsonValue(song->volume);
  TraceSong("music_fade_out", songId, fields);
}

void StreamingMusicInterface::FadeOutAll(bool stopWhenFaded, double speed) {
  for (auto& [id, song] : songs) FadeOut(id, stopWhenFaded, speed);
}

void StreamingMusicInterface::SetSongVolume(int32_t songId, double volume) {
  Song* song = Find(songId);
  if (!song) return;
  // The volume is clamped to the cap and applied at once, even to a stream that is not playing.
  song->volume = std::min(volume, song->volumeCap);
  ApplyGain(*song);
}

void StreamingMusicInterface::SetSongMaxVolume(int32_t songId, double cap) {
  for (auto it = songs.find(songId); it != songs.end(); ++it) it->second.volumeCap = cap;
}

bool StreamingMusicInterface::IsPlaying(int32_t songId) const {
  const auto found = songs.find(songId);
  return found != songs.end() && found->second.stream->IsPlaying();
}

void StreamingMusicInterface::SetVolume(double level) {
  // Streams that are not playing get the new level when next started or stepped by a fade.
  masterVolume = static_cast<float>(level);
  for (auto& [id, song] : songs) {
    if (song.stream->IsPlaying()) ApplyGain(song);
  }
  JsonValue fields = JsonValue::MakeObject();
  fields["level"] = JsonValue(level);
  Trace::Event("music_level", fields);
}

// The speed is added once per call. Fading in at 0.1 from 0.85 with cap 1 gives 0.95, then 1.05,
// which is clamped to 1 and ends the fade.
void StreamingMusicInterface::StepFade(int32_t songId, Song& song) {
  bool finished = false;
  if (song.fadeState == 1) {
    song.volume += song.fadeSpeed;
    if (song.volume > song.volumeCap) {
      song.volume = song.volumeCap;
      song.fadeState = 0;
      finished = true;
    }
  } else if (song.fadeState == -1) {
    song.volume -= song.fadeSpeed;
    if (song.volume < 0.0) {
      song.volume = 0.0;
      song.fadeState = 0;
      finished = true;
      if (song.stopWhenFaded) song.stream->Stop();
    }
  } else {
    return;
  }
  ApplyGain(song);
  if (finished) {
    JsonValue fields = JsonValue::MakeObject();
    fields["volume"] = JsonValue(song.volume);
    fields["playing"] = JsonValue(song.stream->IsPlaying());
    TraceSong("music_faded", songId, fields);
  }
}

// Each call advances every song's fade by one step, in ascending id order.
void StreamingMusicInterface::Update() {
  for (auto& [id, song] : songs) StepFade(id, song);
}

// States come out in ascending id order, as the map keeps them.
std::vector<SongState> StreamingMusicInterface::GetSongStates() const {
  std::vector<SongState> states;
  for (const auto& [id, song] : songs) {
    states.push_back(SongState{id, song.fileName, song.volume, song.volumeCap, song.fadeState, song.fadeSpeed,
                               song.stopWhenFaded, song.paused, song.stream->IsPlaying()});
  }
  return states;
}

}  // namespace Quor
