/*
 * Builds the board's menu and book buttons and attaches them as children of the board widget for
 * the lifetime of this object. The destructor detaches them again. Since only a reference to the
 * board is kept, the board must outlive this object. The buttons start hidden. PlaceAndShow moves
 * them into the corner for the board size and shows them, and Hide hides them again.
 */
#include "game/board/HudButtons.h"

#include <string>

#include "framework/graphics/DDImage.h"

namespace {

// In the lower left corner of the big board, clear of the field's wall; the smaller boards' corner
// lies 40 px further right and down.
constexpr int32_t kMenuX = 22;
constexpr int32_t kBookX = 104;
constexpr int32_t kButtonsY = 470;
constexpr int32_t kSmallerBoardShift = 40;

std::unique_ptr<Quor::ButtonWidget> MakeButton(int32_t id, Quor::ButtonListener* listener,
                                               const ImageGetter& getImage, const std::string& picture,
                                               bool hasDisabledLook) {
  auto button = std::make_unique<Quor::ButtonWidget>(id, listener);
  // Without an image getter every picture stays null and the bounds fall back to 80×30.
  if (getImage) {
    button->normalImage = getImage(picture);
    button->overImage = getImage(picture + "_over");
    button->downImage = getImage(picture + "_clicked");
    // Only the book button asks for a disabled picture.
    if (hasDisabledLook) button->disabledImage = getImage(picture + "_disabled");
  }
  const Quor::Image* look = button->normalImage;
  button->SetBounds(0, 0, look != nullptr ? look->GetWidth() : 80, look != nullptr ? look->GetHeight() : 30);
  // Hidden until PlaceAndShow.
  button->SetShown(false);
  return button;
}

}  // namespace

CHudButtons::CHudButtons(Quor::Widget& board, Quor::ButtonListener* listener, const ImageGetter& getImage)
    : parent(board),
      menuButton(MakeButton(kMenuButtonId, listener, getImage, "images/mainmenu/gui/part_10_menu", false)),
      bookButton(MakeButton(kBookButtonId, listener, getImage, "images/mainmenu/gui/part_11_book", true)) {
  parent.AttachChild(menuButton.get());
  parent.AttachChild(bookButton.get());
}

// Detaching happens in the destructor's body, before the unique_ptr members free the buttons, so
// the board never keeps a pointer to a freed widget.
CHudButtons::~CHudButtons() {
  parent.DetachChild(menuButton.get());
  parent.DetachChild(bookButton.get());
}

void CHudButtons::PlaceAndShow(BoardSize size) {
  // On a smaller board the menu button goes to (62, 510) and the book button to (144, 510).
  const int32_t shift = size == BoardSize::Big ? 0 : kSmallerBoardShift;
  menuButton->MoveTo(kMenuX + shift, kButtonsY + shift);
  bookButton->MoveTo(kBookX + shift, kButtonsY + shift);
  menuButton->SetShown(true);
  bookButton->SetShown(true);
}

void CHudButtons::Hide() {
  menuButton->SetShown(false);
  bookButton->SetShown(false);
}
