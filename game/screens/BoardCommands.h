#pragma once

// The commands several screens keep pending while they wait for the fader or for a dialog to go.
// Their names show in the state dump, where scripts wait on them.
namespace BoardCommand {

inline constexpr const char* kToGame = "to_game";
inline constexpr const char* kStartOptions = "start_options";
inline constexpr const char* kCloseOptions = "close_options";

}  // namespace BoardCommand
