#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/DDImage.h"
#include "game/dialogs/DialogReplies.h"
#include "game/dialogs/FadingDialog.h"

// The end of a lost level: the defeat picture, and the choice between trying the level again
// ("restart_level") and going back to the map ("to_map"), which the board hears once the dialog has
// gone.
class CLoseDialog : public CFadingDialog {
 public:
  static constexpr int32_t kRestartButtonId = 1;
  static constexpr int32_t kBackToMapButtonId = 2;
  static constexpr int32_t kDefeatSound = 4;
  static constexpr const char* kRestartReply = "restart_level";
  static constexpr const char* kToMapReply = "to_map";

  CLoseDialog(CBoardServices& boardServices, CReplySender replySender);

 protected:
  CLoseDialog(CBoardServices& boardServices, CReplySender replySender, int32_t id, const std::string& picture,
              bool withFades);

  void PaintContent(Quor::Graphics& g) override;
  void OnShown() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

 private:
  CReplySender reply;
  Quor::DDImage* defeatPicture;
  std::string chosen;
};

// A boss level lost: the same choice over the boss's own defeat picture, without fades, so the
// answer is immediate.
class CLoseBossDialog : public CLoseDialog {
 public:
  CLoseBossDialog(CBoardServices& boardServices, CReplySender replySender);
};
