/*
 * Puts SDL's clipboard behind the Clipboard interface, refusing reads and writes while SDL's video
 * is not started.
 */
#include "framework/platform/SdlClipboard.h"

#include <SDL.h>

namespace Quor::Platform {

namespace {

class SdlClipboard final : public Clipboard {
 public:
  std::string GetText() const override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return {};
    // SDL hands back its own copy, which must be released with SDL_free after it is copied into a
    // string.
    char* const copy = SDL_GetClipboardText();
    if (copy == nullptr) return {};
    std::string text(copy);
    SDL_free(copy);
    return text;
  }

  bool SetText(const std::string& utf8) override {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(utf8.c_str()) == 0;
  }
};

}  // namespace

std::unique_ptr<Clipboard> CreateSdlClipboard() { return std::make_unique<SdlClipboard>(); }

}  // namespace Quor::Platform
