// The players' dialogs over a real store in a scratch folder, driven through a widget manager as the
// player drives them: typing, clicking lines and buttons. Every change must be on disk at once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/DialogIds.h"
#include "game/dialogs/CreateUserDialog.h"
#include "game/dialogs/DeleteUserDialog.h"
#include "game/dialogs/ScrollbarWidget.h"
#include "game/dialogs/UserManagerDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/framework/platform/TempDir.h"
#include "tests/game/dialogs/DialogTestServices.h"
#include "tests/game/players/PlayersTestSupport.h"

namespace {

using Quor::Platform::Testing::TempDir;
using Quor::Platform::Testing::WriteTextFile;

constexpr char16_t kBackspace = 8;

// The fake game with the players' fonts, whose closed dialogs leave the screen as in the game.
class PlayerDialogServices : public DialogTestServices {
 public:
  CGameFonts Fonts() const override {
    CGameFonts fonts = DialogTestServices::Fonts();
    fonts.simple = fonts.dialogs;
    fonts.simpleSmall = fonts.dialogs;
    return fonts;
  }
  bool CloseDialog(int32_t dialogId) override {
    if (Quor::Dialog* dialog = FindDialog(dialogId); dialog != nullptr && dialog->parent != nullptr) {
      dialog->parent->DetachChild(dialog);
    }
    return DialogTestServices::CloseDialog(dialogId);
  }
};

class PlayerDialogsTest : public testing::Test {
 protected:
  PlayerDialogsTest() {
    manager.SetMouseMapping(Quor::Rect{0, 0, 800, 600}, Quor::Rect{0, 0, 800, 600});
    manager.screenImage = &screen;
    services.profiles = &store;
    services.texts = {{52, u"Enter your name"}, {53, u"Player"}, {54, u"Choose"}, {61, u"Taken"}};
    for (const char* picture : {"button_ok", "button_new_player", "button_delete_player", "button_cancel",
                                "button_yes", "button_no"}) {
      services.AddPicture(std::string(CPlayerDialog::kPictures) + picture, 90, 40);
    }
    services.AddPicture(std::string(CPlayerDialog::kPictures) + "slider", 16, 30);
    store.Load();
  }
  ~PlayerDialogsTest() override {
    for (int32_t id : {kUserManagerDialogId, kCreateUserDialogId, kDeleteUserDialogId})
      services.CloseDialog(id);
  }

  template <typename DialogType>
  DialogType& Open(std::unique_ptr<DialogType> dialog, int32_t top) {
    DialogType& shown = *dialog;
    shown.MoveTo(240, top);
    manager.AttachChild(&shown);
    services.AddDialog(shown.dialogId, std::move(dialog));
    return shown;
  }
  CUserManagerDialog& OpenList() {
    list = &Open(std::make_unique<CUserManagerDialog>(services, background.get()), 140);
    return *list;
  }
  CCreateUserDialog& OpenCreate() {
    return Open(std::make_unique<CCreateUserDialog>(services, background.get(), Refresh()), 240);
  }
  CDeleteUserDialog& OpenDelete(const std::u16string& name) {
    return Open(std::make_unique<CDeleteUserDialog>(services, background.get(), name, Refresh()), 240);
  }
  CPlayerListRefresh Refresh() {
    return [this] {
      if (services.IsDialogOpen(kUserManagerDialogId)) list->RefreshPlayerList();
    };
  }
  bool IsOpen(int32_t dialogId) const { return services.IsDialogOpen(dialogId); }

  void ClickAt(int32_t atX, int32_t atY, int32_t clickCount = 1) {
    manager.HandleMouseMove(atX, atY);
    manager.HandleMouseDown(atX, atY, clickCount);
    manager.HandleMouseUp(atX, atY, clickCount);
  }
  void Click(Quor::Dialog& dialog, int32_t buttonId) {
    const Quor::ButtonWidget* button = dialog.FindButton(buttonId);
    ASSERT_NE(button, nullptr);
    const Quor::Point origin = button->GetScreenPosition();
    ClickAt(origin.x + button->width / 2, origin.y + button->height / 2);
  }
  // A click on a line of the list as it is scrolled now.
  void ClickLine(int32_t index, int32_t clickCount = 1) {
    const Quor::ListWidget& lines = list->GetPlayerList();
    const Quor::Point origin = lines.GetScreenPosition();
    const auto shownLine = static_cast<int32_t>(index - lines.position);
    ClickAt(origin.x + lines.width / 2, origin.y + shownLine * 14 + 7, clickCount);
  }
  void Type(std::u16string_view text) {
    for (const char16_t ch : text) manager.HandleKeyChar(ch);
  }
  // The store as the next run of the game finds it.
  std::unique_ptr<CProfileManager> Reloaded() const {
    auto reloaded = std::make_unique<CProfileManager>(folder.Path());
    reloaded->Load();
    return reloaded;
  }
  // Players in this order, written as the files hold them, and the store loaded from them.
  void WriteStore(const std::vector<std::u16string>& names, const std::u16string& current) {
    std::string xml = "<root>";
    std::u16string lines = current + u"\n";
    for (const std::u16string& name : names) {
      xml += "<user/>";
      lines += name + u"\n";
    }
    WriteTextFile(folder.File("profiles.xml"), xml + "<hall_of_fame/></root>");
    WriteTextFile(folder.File("profiles.names"), LittleEndian(lines));
    store.Load();
  }
  static std::vector<std::u16string> Lines(const CUserManagerDialog& dialog) {
    return dialog.GetPlayerList().lines;
  }

  TempDir folder;
  CProfileManager store{folder.Path()};
  PlayerDialogServices services;
  std::unique_ptr<Quor::DDImage> background = [] {
    auto picture = std::make_unique<Quor::DDImage>();
    picture->Create(320, 320);
    return picture;
  }();
  Quor::MemoryImage screen{800, 600};
  Quor::WidgetManager manager;
  CUserManagerDialog* list = nullptr;
};

}  // namespace

// What typing does to the name, the OK button and the heading, and that a confirmed name comes back
// from the files exactly as typed and as the current player.
TEST_F(PlayerDialogsTest, TheNameCheckDecidesWhatOkMayConfirmAndConfirmedNamesSurviveAReload) {
  struct Case {
    const char* what;
    std::u16string typed;
    std::u16string name;
    bool okEnabled;
    bool taken;
  };
  const std::vector<Case> cases{
      {"erased to nothing", std::u16string(1, kBackspace), u"", false, false},
      {"an existing name", u"Bob", u"Bob", false, true},
      {"one letter more makes it new", u"Bobby", u"Bobby", true, false},
      {"the eleventh character is ignored", u"ABCDEFGHIJK", u"ABCDEFGHIJ", true, false},
      {"spaces stay as typed", u" Anna Mae ", u" Anna Mae ", true, false},
      {"Cyrillic letters", u"Иван Петр", u"Иван Петр", true, false},
      {"control characters and backslashes are dropped", u"a\tb\\nc\x7f", u"abnc", true, false},
  };
  store.AddPlayer(u"Bob");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    CCreateUserDialog& dialog = OpenCreate();
    // The proposed name is selected: the first key replaces it.
    ASSERT_EQ(dialog.GetNameEdit().text, u"Player");
    EXPECT_EQ(dialog.GetNameEdit().scrollOffset, 0) << "the proposed name is out of sight";
    Type(test.typed);
    EXPECT_EQ(dialog.GetNameEdit().text, test.name);
    EXPECT_EQ(!dialog.GetOkButton().disabled, test.okEnabled);
    EXPECT_EQ(dialog.GetHeading(), test.taken ? u"Taken" : u"Enter your name");
    if (!test.okEnabled) {
      services.CloseDialog(kCreateUserDialogId);
      continue;
    }
    Click(dialog, CCreateUserDialog::kOkButton);
    EXPECT_FALSE(IsOpen(kCreateUserDialogId));
    const std::unique_ptr<CProfileManager> reloaded = Reloaded();
    EXPECT_TRUE(reloaded->PlayerExists(test.name));
    EXPECT_EQ(reloaded->GetCurrentPlayerName(), test.name);
  }
  EXPECT_EQ(Reloaded()->GetPlayerCount(), 6);
}

// The first player cannot be skipped; any later one can.
TEST_F(PlayerDialogsTest, CancelIsDisabledOnlyWhileTheStoreHoldsNoPlayer) {
  EXPECT_TRUE(OpenCreate().GetCancelButton().disabled);
  store.AddPlayer(u"Ann");
  CCreateUserDialog& dialog = OpenCreate();
  ASSERT_FALSE(dialog.GetCancelButton().disabled);
  Click(dialog, CCreateUserDialog::kCancelButton);
  EXPECT_FALSE(IsOpen(kCreateUserDialogId));
  EXPECT_EQ(Reloaded()->GetPlayerCount(), 1);
}

TEST_F(PlayerDialogsTest, TheListIsSortedByCodeUnitsAndOpensWithTheCurrentPlayerOnItsFifthLine) {
  std::vector<std::u16string> names{u"bob", u"Alice", u"alice"};
  WriteStore(names, u"alice");
  EXPECT_EQ(Lines(OpenList()), (std::vector<std::u16string>{u"Alice", u"alice", u"bob"}));
  EXPECT_EQ(list->GetPlayerList().selectIndex, 1);

  struct Case {
    const char* what;
    std::u16string current;
    int32_t selected;
    double firstShown;
  };
  for (char16_t tens = u'3'; tens >= u'1'; --tens) {
    for (char16_t units = u'0'; units <= u'9'; ++units) names.push_back(std::u16string{u'p', tens, units});
  }
  WriteStore(names, u"nobody");
  // Sorted: Alice, alice, bob, then p10..p39; p17 is line 10, p10 line 3.
  for (const Case& test : {Case{"deep in the list", u"p17", 10, 6.0}, Case{"near the top", u"p10", 3, 0.0},
                           Case{"named by nobody", u"ghost", Quor::ListWidget::kNoLine, 0.0}}) {
    SCOPED_TRACE(test.what);
    store.SetCurrentPlayer(test.current);
    CUserManagerDialog& dialog = OpenList();
    EXPECT_EQ(dialog.GetPlayerList().selectIndex, test.selected);
    EXPECT_EQ(dialog.GetPlayerList().position, test.firstShown);
    EXPECT_EQ(dialog.GetScrollbar().value, test.firstShown);
  }
  // Without a selected line OK only closes.
  Click(*list, CUserManagerDialog::kOkButton);
  list->Tick();
  EXPECT_FALSE(IsOpen(kUserManagerDialogId));
  EXPECT_EQ(Reloaded()->GetCurrentPlayerName(), u"ghost");
}

// A double click selects through its first click and confirms nothing; OK makes the selection current
// and the list goes at its next tick, but not while the game is in the background.
TEST_F(PlayerDialogsTest, OkMakesTheClickedPlayerCurrentOnDisk) {
  for (const char16_t* name : {u"Cy", u"Ann", u"Bea"}) store.AddPlayer(name);
  OpenList();
  ClickLine(2);
  ClickLine(2, 2);
  EXPECT_EQ(list->GetPlayerList().selectIndex, 2);
  EXPECT_EQ(Reloaded()->GetCurrentPlayerName(), u"Bea");
  ClickLine(0);
  Click(*list, CUserManagerDialog::kOkButton);
  EXPECT_EQ(Reloaded()->GetCurrentPlayerName(), u"Ann");
  services.active = false;
  list->Tick();
  EXPECT_TRUE(IsOpen(kUserManagerDialogId));
  services.active = true;
  list->Tick();
  EXPECT_FALSE(IsOpen(kUserManagerDialogId));
}

TEST_F(PlayerDialogsTest, TheListButtonsOpenTheOtherDialogs) {
  store.AddPlayer(u"Ann");
  OpenList();
  Click(*list, CUserManagerDialog::kDeletePlayerButton);
  EXPECT_TRUE(IsOpen(kUserManagerDialogId));
  Click(*list, CUserManagerDialog::kNewPlayerButton);
  EXPECT_FALSE(IsOpen(kUserManagerDialogId));
  EXPECT_EQ(services.playerDialogs, (std::vector<std::u16string>{u"delete Ann", u"new"}));
}

// Deleting the current player over the open list: the name leaves the list, the first remaining
// player becomes current and selected, and the files say so.
TEST_F(PlayerDialogsTest, DeletingTheCurrentPlayerSelectsTheFirstRemainingOne) {
  for (const char16_t* name : {u"Zed", u"Ann", u"Bea"}) store.AddPlayer(name);
  OpenList();
  CDeleteUserDialog& refused = OpenDelete(u"Bea");
  Click(refused, CDeleteUserDialog::kNoButton);
  EXPECT_EQ(Reloaded()->GetPlayerCount(), 3);

  CDeleteUserDialog& confirmed = OpenDelete(u"Bea");
  Click(confirmed, CDeleteUserDialog::kYesButton);
  EXPECT_FALSE(IsOpen(kDeleteUserDialogId));
  EXPECT_TRUE(IsOpen(kUserManagerDialogId));
  EXPECT_EQ(Lines(*list), (std::vector<std::u16string>{u"Ann", u"Zed"}));
  EXPECT_EQ(list->GetPlayerList().GetStringAt(list->GetPlayerList().selectIndex), u"Zed");
  const std::unique_ptr<CProfileManager> reloaded = Reloaded();
  EXPECT_FALSE(reloaded->PlayerExists(u"Bea"));
  EXPECT_EQ(reloaded->GetCurrentPlayerName(), u"Zed");
}

// With nobody left the game cannot go on: the list goes and a new player is asked for.
TEST_F(PlayerDialogsTest, DeletingTheLastPlayerAsksForANewOne) {
  store.AddPlayer(u"Ann");
  OpenList();
  Click(OpenDelete(u"Ann"), CDeleteUserDialog::kYesButton);
  EXPECT_FALSE(IsOpen(kUserManagerDialogId));
  EXPECT_EQ(services.playerDialogs, (std::vector<std::u16string>{u"new"}));
  EXPECT_EQ(Reloaded()->GetPlayerCount(), 0);
}

// Ten thousand players, some with names longer than the list is wide: the list opens at once on the
// current player, scrolls to its end and paints.
TEST_F(PlayerDialogsTest, AHugeStoreStaysUsable) {
  constexpr int32_t kPlayers = 10000;
  std::vector<std::u16string> names;
  for (int32_t index = 0; index < kPlayers; ++index) {
    std::u16string name = u"n00000";
    for (int32_t digit = 5, rest = index; digit > 0; --digit, rest /= 10) {
      name[static_cast<size_t>(digit)] = static_cast<char16_t>(u'0' + rest % 10);
    }
    if (index % 1000 == 0) name += u" with a name far wider than the list";
    names.push_back(name);
  }
  WriteStore(names, u"n05001");
  ASSERT_EQ(store.GetPlayerCount(), kPlayers);

  const auto start = std::chrono::steady_clock::now();
  CUserManagerDialog& dialog = OpenList();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_EQ(dialog.GetPlayerList().GetLineCount(), kPlayers);
  EXPECT_EQ(dialog.GetPlayerList().GetStringAt(dialog.GetPlayerList().selectIndex), u"n05001");
  EXPECT_EQ(dialog.GetScrollbar().value, dialog.GetPlayerList().selectIndex - 4);
  for (int32_t step = 0; step < 3; ++step) Click(dialog, CUserManagerDialog::kArrowUpButton);
  EXPECT_EQ(dialog.GetPlayerList().position, dialog.GetPlayerList().selectIndex - 7);
  dialog.RefreshPlayerList();
  manager.UpdateTree();
  manager.PaintDirty();
  EXPECT_EQ(dialog.GetPlayerList().GetLineCount(), kPlayers);
}
