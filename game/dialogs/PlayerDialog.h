#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Dialog.h"

namespace Quor {
class Image;
}  // namespace Quor

class CBoardServices;

// Refills the player list when it is open, after a dialog above it changed the players.
using CPlayerListRefresh = std::function<void()>;

// What the three players' dialogs share: a modal dialog of the background picture's size that stays
// where it was put, picture buttons that sound when pointed at, and the widgets it owns as children.
class CPlayerDialog : public Quor::Dialog {
 public:
  static constexpr const char* kPictures = "images/mainmenu/profile_menuparts/";
  static constexpr const char* kStoneOverSound = "sounds/interface/010_stone_button_over";
  static constexpr const char* kStoneClickSound = "sounds/interface/011_stone_button_click";
  static constexpr const char* kPaperOverSound = "sounds/interface/008_paper_button_over";
  static constexpr const char* kPaperClickSound = "sounds/interface/009_paper_button_click";
  // The size of a dialog whose background picture is missing, so that its buttons still show.
  static constexpr int32_t kMissingPictureSize = 300;

  // The background picture belongs to the image cache; null draws nothing behind the widgets.
  CPlayerDialog(CBoardServices& boardServices, Quor::Image* background, int32_t id,
                const char* buttonOverSound);
  ~CPlayerDialog() override;

  void Paint(Quor::Graphics& g) override;
  void OnButtonDown(int32_t, int32_t, int32_t, int32_t) override {}
  void OnMouseDrag(int32_t, int32_t) override {}
  void ButtonPressed(int32_t) override {}
  void ButtonHoverStart(int32_t buttonId) override;

 protected:
  // A button of the pictures `name`, "_over", "_down" (and "_disabled" when asked), as large as the
  // normal picture, with its top-left corner at (left, top) in the dialog. Pointing at it plays the
  // dialog's over sound unless it is silent.
  Quor::DialogButton& AddPictureButton(int32_t buttonId, const std::string& name, int32_t left, int32_t top,
                                       bool withDisabled = false, bool silent = false);
  // The width of a picture of the folder, as its button will be.
  int32_t PictureWidth(const std::string& name);
  template <typename ControlType>
  ControlType& AddControl(std::unique_ptr<ControlType> control) {
    ControlType& added = *control;
    AttachChild(control.get());
    controls.push_back(std::move(control));
    return added;
  }

  CBoardServices& services;

 private:
  const char* const overSound;
  std::vector<int32_t> silentButtons;
  std::vector<std::unique_ptr<Quor::Widget>> controls;
};
