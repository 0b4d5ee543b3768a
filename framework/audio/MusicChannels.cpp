/*
 * Maps each channel's file paths to song ids on the shared player and tracks which id each channel
 * plays, fading the new track in and the old one out. New ids come from the number of paths known
 * on both channels together.
 */
#include "framework/audio/MusicChannels.h"

#include <algorithm>

namespace Quor {

MusicChannels::MusicChannels(MusicInterface& musicPlayer) : player(musicPlayer) {}

void MusicChannels::Play(int channel, const std::string& path) {
  if (channel < 0 || channel >= kCount) return;
  std::string key = path;
  // Forward and back slashes give the same key, so one file is loaded only once per channel.
  std::replace(key.begin(), key.end(), '/', '\\');
  auto& known = idsByPath[static_cast<size_t>(channel)];
  auto found = known.find(key);
  if (found == known.end()) {
    // If main knows 2 paths and second knows 1, the new id is 3; the maps only grow, so ids never
    // repeat.
    const auto id = static_cast<int32_t>(idsByPath[kMain].size() + idsByPath[kSecond].size());
    // A file that does not load keeps its id; playing it then does nothing.
    player.LoadMusic(id, key);
    found = known.emplace(key, id).first;
  }
  int32_t& playing = current[static_cast<size_t>(channel)];
  // The track already playing goes on without a restart.
  if (found->second == playing) return;
  if (playing != -1) player.FadeOut(playing, true, kFadeOutSpeed);
  // Offset -1 plays from the start, and noLoop false repeats it.
  player.FadeIn(found->second, -1, kFadeInSpeed, false);
  playing = found->second;
}

void MusicChannels::Stop(int channel) {
  if (channel < 0 || channel >= kCount) return;
  int32_t& playing = current[static_cast<size_t>(channel)];
  if (playing != -1) player.FadeOut(playing, true, kFadeOutSpeed);
  playing = -1;
}

int32_t MusicChannels::CurrentId(int channel) const {
  return channel >= 0 && channel < kCount ? current[static_cast<size_t>(channel)] : -1;
}

std::string MusicChannels::CurrentPath(int channel) const {
  const int32_t id = CurrentId(channel);
  // The clamp only keeps the index valid: an invalid channel has id -1, which matches no entry, so
  // the result is empty.
  for (const auto& [path, known] : idsByPath[static_cast<size_t>(std::clamp(channel, 0, kCount - 1))]) {
    if (known == id) return path;
  }
  return {};
}

}  // namespace Quor
