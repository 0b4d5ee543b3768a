/*
 * Tests the fading and dimming of CBaseBoard through PlainBoard, a board with no behaviour of its
 * own, run against FakeBoardServices. Building a board starts the shared CScreenFader fading in
 * from black. A requested leave waits for the fade-out to reach black, then hands over its command
 * once. The fade stands still while the services report the game inactive.
 */
#include <gtest/gtest.h>

#include "game/app/ScreenFader.h"
#include "game/screens/BaseBoard.h"
#include "tests/game/screens/FakeBoardServices.h"

namespace {

class PlainBoard : public CBaseBoard {
 public:
  explicit PlainBoard(CBoardServices& boardServices) : CBaseBoard(boardServices, "data/plain.xml") {}
  void OnActivated() override {}
  const char* GetKindName() const override { return "plain"; }
};

}  // namespace

TEST(BaseBoardTest, ANewBoardFadesInAndALeavingOneActsOnlyOnceTheScreenIsBlack) {
  FakeBoardServices services;
  PlainBoard board(services);
  EXPECT_EQ(CScreenFader::Get().GetMode(), CScreenFader::Mode::FadingIn);
  EXPECT_EQ(CScreenFader::Get().GetAlpha(), 255.0f);
  // Thirty ticks of fade-in at 2 a tick bring the alpha from 255 down to 195.
  for (int tick = 0; tick < 30; ++tick) board.Tick();
  EXPECT_FALSE(board.IsReadyToLeave()) << "nothing asked for";

  board.RequestLeave("to_map");
  // The cap of 1000 ticks makes a leave that never completes fail instead of hanging; (255 - 195)
  // / 4 gives the 15 ticks expected.
  int ticks = 0;
  while (!board.IsReadyToLeave() && ticks < 1000) {
    board.Tick();
    ++ticks;
  }
  // The fade-in had reached 195 when the fade-out took over, rising by 4 a tick to 255.
  EXPECT_EQ(ticks, 15);
  EXPECT_EQ(CScreenFader::Get().GetAlpha(), 255.0f);
  EXPECT_EQ(board.TakePendingCommand(), "to_map");
  EXPECT_FALSE(board.IsReadyToLeave()) << "a command is handed over once";
}

TEST(BaseBoardTest, DimmingDeepensWhileADialogIsOpenAndStaysWithinItsRange) {
  CBoardDimmer dimmer;
  for (int tick = 0; tick < 10; ++tick) dimmer.Tick(true);
  // Ten ticks with a dialog open bring the alpha to 23. A hundred more reach the cap, and a
  // hundred without a dialog bring it back to zero.
  EXPECT_FLOAT_EQ(dimmer.GetAlpha(), 23.0f);
  for (int tick = 0; tick < 100; ++tick) dimmer.Tick(true);
  EXPECT_EQ(dimmer.GetAlpha(), CBoardDimmer::kMaxAlpha);
  for (int tick = 0; tick < 100; ++tick) dimmer.Tick(false);
  EXPECT_EQ(dimmer.GetAlpha(), 0.0f);
}

TEST(BaseBoardTest, TheFadeWaitsWhileTheGameIsInTheBackground) {
  FakeBoardServices services;
  services.active = false;
  PlainBoard board(services);
  for (int tick = 0; tick < 30; ++tick) board.Tick();
  // While inactive the alpha stays at 255; the first active tick lowers it by the usual 2.
  EXPECT_EQ(CScreenFader::Get().GetAlpha(), 255.0f);
  services.active = true;
  board.Tick();
  EXPECT_EQ(CScreenFader::Get().GetAlpha(), 253.0f);
}
