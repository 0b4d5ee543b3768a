#pragma once

#include <cstdint>

namespace Quor {
class Graphics;
class Widget;
}  // namespace Quor

class CBoardServices;

// The board on the title screen's left that greets the current player and names the difficulty;
// it slides out with the quit plank. Its buttons belong to the menu, which places them.
class CWelcomePanel {
 public:
  explicit CWelcomePanel(CBoardServices& boardServices) : services(boardServices) {}

  // The panel moved left by `offset`.
  void Draw(Quor::Graphics& g, float offset) const;
  // The two lines written over the change-player button.
  void DrawButtonLabels(Quor::Graphics& g, const Quor::Widget& changePlayer) const;

 private:
  CBoardServices& services;
};
