#pragma once

#include <cstdint>
#include <functional>

#include "framework/platform/WindowMessage.h"

// Declared by SDL; only the translator's implementation sees its members.
union SDL_Event;

namespace Quor::Platform {

// Turns SDL events into the classic window messages the application understands. Events addressed
// to other windows (message boxes open their own) are dropped. It remembers which mouse buttons
// are held, since SDL's button events do not carry the other buttons' state.
class SdlMessageTranslator {
 public:
  using Sink = std::function<void(const WindowMessage&)>;

  void Translate(const SDL_Event& event, uint32_t mainWindowId, const Sink& sink);

 private:
  void TranslateWindowEvent(const SDL_Event& event, const Sink& sink);
  void TranslateButton(const SDL_Event& event, const Sink& sink);
  void TranslateKey(const SDL_Event& event, const Sink& sink) const;

  uint32_t heldButtons = 0;  // kMk*Button bits
};

}  // namespace Quor::Platform
