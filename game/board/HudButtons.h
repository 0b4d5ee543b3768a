#pragma once

#include <cstdint>
#include <memory>

#include "framework/widgets/ButtonWidget.h"
#include "game/app/ImageGetter.h"
#include "game/data/BoardLayout.h"

// The menu and book buttons of the side panels, children of the board for as long as this lives.
// They stay hidden until the opening has brought the panels in.
class CHudButtons {
 public:
  static constexpr int32_t kMenuButtonId = 1;
  static constexpr int32_t kBookButtonId = 2;

  CHudButtons(Quor::Widget& board, Quor::ButtonListener* listener, const ImageGetter& getImage);
  CHudButtons(const CHudButtons&) = delete;
  CHudButtons& operator=(const CHudButtons&) = delete;
  ~CHudButtons();

  // Puts both buttons in their place for the board size and shows them.
  void PlaceAndShow(BoardSize size);
  // The buttons leave with the side panels.
  void Hide();

  const Quor::ButtonWidget& GetMenuButton() const { return *menuButton; }
  const Quor::ButtonWidget& GetBookButton() const { return *bookButton; }

 private:
  Quor::Widget& parent;
  std::unique_ptr<Quor::ButtonWidget> menuButton;
  std::unique_ptr<Quor::ButtonWidget> bookButton;
};
