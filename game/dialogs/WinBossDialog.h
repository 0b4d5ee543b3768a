#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/DDImage.h"
#include "game/dialogs/DialogReplies.h"
#include "game/dialogs/FadingDialog.h"

// A boss beaten: the fallen boss's picture and the way on to the next stage ("next_stage"). The win
// is already in the player's profile when this opens; the dialog only shows it.
class CWinBossDialog : public CFadingDialog {
 public:
  static constexpr int32_t kNextStageButtonId = 2;
  static constexpr const char* kNextStageReply = "next_stage";

  CWinBossDialog(CBoardServices& boardServices, CReplySender replySender);

  // The picture of the fallen boss, by path.
  void SetBossPicture(const std::string& path);

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void OnShown() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

 private:
  CReplySender reply;
  Quor::DDImage* bossPicture = nullptr;
};

// The picture of a boss beaten, by the boss's number.
std::string BossDefeatPicture(int32_t bossNumber);
