/*
 * Gives the players' dialogs their common frame. The constructor sizes the dialog to its
 * background picture. AddPictureButton builds each button from the folder's pictures and hands it
 * to AddControl, which attaches it as a child and keeps ownership in the controls list. Pointing
 * at a button plays the over sound unless its id was recorded as silent. The destructor detaches
 * every owned control before the vector frees them.
 */
#include "game/dialogs/PlayerDialog.h"

#include <algorithm>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/screens/BoardServices.h"

namespace {

// A button whose picture is missing still gets a spot to click.
constexpr int32_t kMissingButtonWidth = 90;
constexpr int32_t kMissingButtonHeight = 40;

}  // namespace

CPlayerDialog::CPlayerDialog(CBoardServices& boardServices, Quor::Image* background, int32_t id,
                             const char* buttonOverSound)
    : Quor::Dialog(background, nullptr, id, true, {}, {}, {}, -1),
      services(boardServices),
      overSound(buttonOverSound) {
  // Without a background the dialog is a kMissingPictureSize square, 300 by 300, so buttons placed
  // from its width and height still land inside it.
  SetBounds(0, 0, background != nullptr ? background->GetWidth() : kMissingPictureSize,
            background != nullptr ? background->GetHeight() : kMissingPictureSize);
}

CPlayerDialog::~CPlayerDialog() {
  // Children are detached here, so the parent no longer refers to them when the controls vector
  // destroys them after this body.
  for (const std::unique_ptr<Quor::Widget>& control : controls) DetachChild(control.get());
}

void CPlayerDialog::Paint(Quor::Graphics& g) {
  if (componentImage != nullptr) g.DrawImage(componentImage, 0, 0);
}

void CPlayerDialog::ButtonHoverStart(int32_t buttonId) {
  // Only ids that AddPictureButton recorded as silent are skipped, found by a linear search.
  if (std::find(silentButtons.begin(), silentButtons.end(), buttonId) == silentButtons.end()) {
    services.PlaySoundFile(overSound);
  }
}

int32_t CPlayerDialog::PictureWidth(const std::string& name) {
  // Reads the same picture that AddPictureButton uses as the normal look, so a row can be measured
  // and centred before any button exists.
  const Quor::Image* picture = services.GetImage(kPictures + name);
  return picture != nullptr ? picture->GetWidth() : kMissingButtonWidth;
}

Quor::DialogButton& CPlayerDialog::AddPictureButton(int32_t buttonId, const std::string& name, int32_t left,
                                                    int32_t top, bool withDisabled, bool silent) {
  auto button = std::make_unique<Quor::DialogButton>(nullptr, buttonId, this);
  const std::string base = kPictures + name;
  button->normalImage = services.GetImage(base);
  button->overImage = services.GetImage(base + "_over");
  button->downImage = services.GetImage(base + "_down");
  // The disabled picture is loaded only on request; otherwise that field is left as the button had
  // it.
  if (withDisabled) button->disabledImage = services.GetImage(base + "_disabled");
  button->handCursorOnHover = false;
  const Quor::Image* look = button->normalImage;
  // The size comes from the normal picture alone; for example, a missing picture gives a 90 by 40
  // button at (left, top).
  button->SetBounds(left, top, look != nullptr ? look->GetWidth() : kMissingButtonWidth,
                    look != nullptr ? look->GetHeight() : kMissingButtonHeight);
  if (silent) silentButtons.push_back(buttonId);
  // The returned reference stays valid after the move, because the button lives on the heap and is
  // owned by controls.
  return AddControl(std::move(button));
}
