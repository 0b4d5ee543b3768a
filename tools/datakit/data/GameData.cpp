/*
 * Writes the game's data XML files into the kit: settings with map markers, tutorial dialogs, the
 * two stories, the spell and award book, and the two banner descriptions. Player-facing strings go
 * through GameTexts, and the id it returns is written in place of the text, so the text table
 * grows as files are built. Icons and letter pictures named here are registered with Kit::Require
 * and are checked only when the cross rules run after every module.
 */
#include "tools/datakit/data/GameData.h"

#include <array>
#include <string>
#include <vector>

#include "tools/datakit/core/XmlWriter.h"
#include "tools/datakit/data/Banners.h"
#include "tools/datakit/data/WorldMap.h"

namespace Datakit {

namespace {

void AddSettings(Kit& kit) {
  XmlElement root("settings");
  // Set returns the element, so attributes chain. The double overloads write 10.0 as "10" and 0.4
  // as "0.4", while the int overload writes the hall of fame shifts.
  root.Set("damping", 0.4).Set("friction", 10.0).Set("elasticity", 0.0).Set("brick_rot_speed", 1.0);
  root.Set("fly_bee_min_speed_mult", 1.0).Set("fly_bee_max_speed_mult", 1.3);
  root.Set("fog_change_spell_fly_speed", 0.3);
  root.Set("skeleton_shield_time_min", 8.0).Set("skeleton_shield_time_max", 16.0);
  root.Set("hall_of_fame_text_shift_gold", 0).Set("hall_of_fame_text_shift_silver", 0);
  root.Set("hall_of_fame_text_shift_bronze", 0);
  XmlElement& markers = root.AddChild("map_setting");
  const std::vector<MapPoint>& points = MapMarkers();
  for (size_t i = 0; i < points.size(); ++i) {
    // Markers are numbered from one in MapMarkers order, so the third point names "level_3.xml".
    markers.AddChild("m").Set("x", points[i].x).Set("y", points[i].y).Set("xml", "level_" + std::to_string(i + 1) + ".xml");
  }
  kit.AddText("data/gameSettings.xml", root.Document());
}

// One dialog file: `big` sets the big_dialog flag, a non-empty marker or arrow is copied as given,
// and each page becomes one p element.
struct DialogSpec {
  const char* file;
  bool big;
  const char* marker;  // "specail_marker", empty for none
  const char* arrow;   // "name x y", empty for none
  std::vector<const char*> pages;
};

// The narrator is Mira, the jungle's keeper of the coloured balls. Tutorial pages teach one thing each.
const std::vector<DialogSpec>& Dialogs() {
  // Built once on the first call. Each entry becomes one file under data/dialogs/, with its pages
  // written in the order listed.
  static const std::vector<DialogSpec> dialogs = {
      {"dialog_1.xml", true, "", "",
       {"Welcome to the jungle of Zundo! I am Mira, keeper of the coloured balls.",
        "Balls drop from the tubes at the top and roll down over the bricks.",
        "Every basket at the bottom wants balls of its own colour and shape. Guide each ball home!"}},
      {"dialog_3.xml", false, "", "arrow_7 238 163",
       {"Look at the walls: these are bonus slots. I have placed two spells in them for you.",
        "A coin that strikes a slot sends its spell down to your spell buttons."}},
      {"dialog_4.xml", true, "", "",
       {"Welcome back! From now on coins and spells will appear on their own.",
        "Slow motion gives you time to think when the field gets busy."}},
      {"dialog_5.xml", false, "need_draw_bottle", "",
       {"That was a coin! Coins in any basket fill your bottle.",
        "Fill it up and you win an extra life. Coins that hit a bonus slot free its spell."}},
      {"dialog_6.xml", false, "", "",
       {"The spell has landed on a button. Click the button, or press its number key, to cast it."}},
      {"dialog_7.xml", false, "", "",
       {"Try your catcher spell now: every ball of its colour flies straight into its basket."}},
      {"dialog_8.xml", false, "", "",
       {"Excellent! Spells can save a level when the field gets crowded.",
        "One last lesson: catch three coins to earn another life."}},
      {"dialog_9.xml", true, "", "",
       {"You have earned an extra life! Lives are lost when a ball lands in the wrong basket.",
        "Clear the field and the level is yours. Good luck, the jungle is counting on you!"}},
      {"dialog_in_level_6_add_spell.xml", true, "", "",
       {"Every lock is open! For that the jungle grants you a rare spell: Catch them all.",
        "Cast it and every ball on the field flies into its own basket at once."}},
      {"dialog_in_level_35.xml", true, "need_draw_bottle_2", "",
       {"The great beast has come out of hiding! Pink health balls heal it.",
        "Let the health balls fall past it and drop your bombs right on its back."}},
      {"dialog_in_level_35_end.xml", true, "", "",
       {"You did it! The beast flies away over the sea and the jungle is free again."}},
      {"dialog_in_hall_of_fame.xml", true, "", "",
       {"This is the Hall of Fame. The best keepers of the jungle are remembered here forever."}},
  };
  return dialogs;
}

void AddDialogs(Kit& kit, GameTexts& texts) {
  for (const DialogSpec& design : Dialogs()) {
    XmlElement root("dialog");
    root.Set("big_dialog", design.big ? 1 : 0);
    // An empty string means no attribute; the first character is tested, not the pointer, so these
    // fields must not be null.
    if (*design.marker != 0) root.Set("specail_marker", design.marker);
    if (*design.arrow != 0) root.Set("arrow", design.arrow);
    // Each page is added to the text table, and the returned id, not the text, goes into the file.
    for (const char* page : design.pages) root.AddChild("p").Set("text", texts.AddDataText(page));
    kit.AddText(std::string("data/dialogs/") + design.file, root.Document());
  }
}

// A story file takes every root attribute, in order, as a caption id.
void AddStory(Kit& kit, GameTexts& texts, const std::string& path, const std::vector<const char*>& captions) {
  XmlElement root("story");
  // Captions become attributes c1, c2 and so on, written in that order because XmlElement keeps
  // the order attributes were set in.
  for (size_t i = 0; i < captions.size(); ++i) root.Set("c" + std::to_string(i + 1), texts.AddDataText(captions[i]));
  kit.AddText(path, root.Document());
}

void AddStories(Kit& kit, GameTexts& texts) {
  AddStory(kit, texts, "data/start_story.xml",
           {"Deep in the jungle, a waterfall feeds the pools where the coloured balls are born.",
            "One night a band of guardians crept in, scattered the balls and closed the paths with "
            "their tricks.",
            "Only a patient hand can guide every ball home again. Will you help Mira free the jungle?"});
  AddStory(kit, texts, "data/end_story.xml",
           {"The last guardian has flown away and the balls roll home along every path.",
            "The jungle sings again. Thank you, keeper: your name will be remembered!"});
}

// One book row: `icon` is a picture path without extension, and a non-zero headerId is used as is;
// otherwise `header` is added to the table.
struct BookEntry {
  const char* icon;
  int headerId;  // a code text id, or 0 to add `header`
  const char* header;
  const char* body;
};

void AddBook(Kit& kit, GameTexts& texts) {
  static const std::vector<BookEntry> spells = {
      {"images/hud/buttons/slowmo", 26, "", "Slows down the whole field for a while, so you have time to turn the right bricks."},
      {"images/hud/buttons/slowmoboss", 18, "", "Slows down the guardian: its steps and its spells come much later."},
      {"images/hud/buttons/change_basket", 25, "", "Click a basket, then another: the two swap places."},
      {"images/hud/buttons/revert_time", 24, "", "Turns the clock back a few moments and returns lost balls to the field."},
      {"images/hud/buttons/collect_red", 20, "", "Every red ball on the field flies straight into its basket."},
      {"images/hud/buttons/collect_green", 22, "", "Every green ball on the field flies straight into its basket."},
      {"images/hud/buttons/collect_blue", 21, "", "Every blue ball on the field flies straight into its basket."},
      {"images/hud/buttons/collect_yellow", 23, "", "Every yellow ball on the field flies straight into its basket."},
      {"images/hud/buttons/freeze", 27, "", "Freezes the guardian in a block of ice. Bombs that hit it then hurt twice as much."},
      {"images/hud/buttons/key", 28, "", "Click a locked brick to open its lock."},
      {"images/hud/buttons/collect_all", 29, "", "Every ball on the field flies into its own basket at once."},
      {"images/hud/buttons/ice_hammer", 19, "", "Click anywhere on the field: the hammer smashes ice and knocks balls loose."},
  };
  static const std::vector<BookEntry> awards = {
      {"images/hud/awards/award_level_gold", 0, "Medals", "Finish a level with three lives for gold, two for silver, one for bronze."},
      {"images/hud/awards/award_rich_man_gold", 0, "Rich", "Collect coins in one level: five for gold, three for silver, one for bronze."},
      {"images/hud/awards/award_spell_master_gold", 0, "Spell master", "Cast spells in one level: seven for gold, five for silver, three for bronze."},
      {"images/hud/awards/award_bees_hunter_gold", 0, "Bee hunter", "Swat bees in one level: ten for gold, seven for silver, four for bronze."},
      {"images/hud/awards/award_ice_lord_gold", 0, "Ice lord", "Hit bricks with ice: fifteen times for gold, ten for silver, five for bronze."},
      {"images/hud/awards/award_unlocker_gold", 0, "Unlocker", "Open locks: all of them for gold, half for silver, one for bronze."},
  };
  XmlElement root("book");
  // One loop writes the Spells list and then the Awards list, going through pointers to the two
  // static vectors.
  for (const auto& [element, entries] : {std::pair{"Spells", &spells}, std::pair{"Awards", &awards}}) {
    XmlElement& list = root.AddChild(element);
    for (const BookEntry& entry : *entries) {
      // Spell headers reuse existing code text ids, while award headers become new table entries.
      const int header = entry.headerId != 0 ? entry.headerId : texts.AddDataText(entry.header);
      list.AddChild("e").Set("icon", entry.icon).Set("header", header).Set("text", texts.AddDataText(entry.body));
      // Each icon's .png must exist in the kit; a missing one is reported against data/book.xml
      // during the cross checks.
      kit.Require(std::string(entry.icon) + ".png", "data/book.xml");
    }
  }
  kit.AddText("data/book.xml", root.Document());
}

void AddBanner(Kit& kit, const std::string& path, const std::vector<BannerLetter>& letters) {
  XmlElement root("images");
  // Widths go through the double overload and FormatDecimal, so whole numbers are written without
  // decimals, such as "68".
  root.Set("pos_y", 150.0);
  int total = 0;
  for (const BannerLetter& letter : letters) {
    root.AddChild("i").Set("name", letter.path).Set("width", static_cast<double>(letter.width));
    kit.Require(letter.path + ".png", path);
    total += letter.width;
  }
  // Example: START! has five letters at 68 and "!" at 38, a total of 378, well under the 800
  // limit.
  if (total >= 800) kit.Fail(path, "the banner is wider than the screen");
  kit.AddText(path, root.Document());
}

}  // namespace

// Settings and banners add no texts, but dialogs, stories and the book do, so this must run before
// the text table is written.
void AddGameData(Kit& kit, GameTexts& texts) {
  AddSettings(kit);
  AddDialogs(kit, texts);
  AddStories(kit, texts);
  AddBook(kit, texts);
  AddBanner(kit, "data/start_images.xml", StartBannerLetters());
  AddBanner(kit, "data/win_images.xml", WinBannerLetters());
}

}  // namespace Datakit
