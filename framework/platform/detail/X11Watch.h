#pragma once

union SDL_Event;
struct SDL_Window;

// Xlib's default handlers end the process on an error about a window that another client destroyed,
// and on a connection the server closed. The game must instead save and end normally, so these
// handlers take over. They are process-wide, as Xlib's handlers are; on other video drivers nothing
// here has any effect.
namespace Quor::Platform::X11Watch {

enum class WindowFate { Alive, Destroyed, ConnectionLost };

// Call before SDL opens the display: SDL keeps the handlers it finds as its own last resort and puts
// them back when it closes the display, so ours stay in charge until the very end.
void InstallHandlers();
// Follows this window from now on (a new one replaces the last) and takes charge of its connection.
void Watch(SDL_Window* window);
// Looks for the watched window's destruction among SDL's raw window-system events.
void Notice(const SDL_Event& event);
// What became of the watched window. A lost connection stays lost.
WindowFate Fate();

// Whether an X error means that the watched window no longer exists.
bool MeansWindowGone(int errorCode, unsigned long resourceId, unsigned long watchedWindow);

}  // namespace Quor::Platform::X11Watch
