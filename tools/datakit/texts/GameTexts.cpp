/*
 * Builds the game's text table and writes it, with the credits, into the kit as UTF-16LE files.
 * The constructor loads the fixed texts the game's code looks up. AddDataText then gives each text
 * from the data files the next free id. Characters gathers every character any text or credit line
 * shows, plus the digits and signs formatted in at run time, so fonts can be built to cover them.
 * Write checks that every code id still has a text and that no text holds a raw line break or
 * caret, then emits the table sorted by id.
 */
#include "tools/datakit/texts/GameTexts.h"

#include "framework/platform/Utf.h"
#include "game/data/DataKitNames.h"
#include "tools/datakit/core/Encoding.h"

namespace Datakit {

namespace {

// The ids the game's code shows, with their English texts. "\n" in a text is the two characters
// backslash and n: the table's own line break.
struct CodeText {
  // The id the game asks for. A few entries take their id from KitNames constants instead of a
  // literal.
  int id;
  const char* text;
};

// The ids have gaps (14, 32, 33 and others). If an id were listed twice, the later entry would
// win, because Set overwrites.
constexpr CodeText kCodeTexts[] = {
    {1, "Zundo"},
    {10, "Welcome, "},
    {11, "Easy"},
    {12, "Normal"},
    {13, "Hard"},
    {15, "Survival results"},
    {16, "Score"},
    {17, "Time"},
    {18, "Boss slowdown"},
    {19, "Ice hammer"},
    {20, "Red catcher"},
    {21, "Blue catcher"},
    {22, "Green catcher"},
    {23, "Yellow catcher"},
    {24, "Rewind"},
    {25, "Basket swap"},
    {26, "Slow motion"},
    {27, "Deep freeze"},
    {28, "Magic key"},
    {29, "Catch them all"},
    {30, "Well done!"},
    {31, "Every ball found its basket."},
    {34, "Your awards"},
    {36, "Out of lives!"},
    {37, "Try the level once more."},
    {38, "Victory!"},
    {39, "The guardian is beaten."},
    {40, "Lives"},
    {41, "%i balls caught!"},
    {42, "Coins"},
    {43, "Time"},
    {44, "Score"},
    {45, "Level"},
    {46, "Options"},
    {47, "Guardian"},
    {48, "Health"},
    {49, "Wow!"},
    {52, "Enter your name"},
    {53, "Player"},
    {54, "Choose a player"},
    {56, "Do you really want"},
    {57, "to delete the player"},
    {58, "and all their progress?"},
    {59, "Not you?"},
    {60, "Change player"},
    {61, "That name is taken"},
    {62, "- - -"},
    {63, "Level %i"},
    {64, "Your score"},
    {65, "Awards won"},
    {66, "Guardian defeated"},
    {70, "Click this brick to tip it over. Balls roll the way the bricks lean."},
    {71, "Tip the bricks so every ball rolls into the basket of its own colour."},
    {72, "Catch coins: they give lives and send spells to your buttons."},
    {73, "Each basket wants balls of its own colour and shape."},
    {74, "Coins that hit a bonus slot send its spell to a button below."},
    {75, "Click a spell button, or press keys 1 to 6, to cast the spell."},
    {76, "Keep an eye on your lives in the side panel."},
    {77, "Collect three coins to win an extra life."},
    {80, "All spell buttons are full!"},
    {81, "Use a spell to make room."},
    {82, "Missed!"},
    {83, "Click to continue"},
    {84, "Clear the field to finish the level."},
    {KitNames::kSaveFailedCaptionTextId, "Progress not saved"},
    {KitNames::kSaveFailedTextId,
     "Zundo could not write your progress to its folder. The game goes on and keeps every win; "
     "they are saved as soon as the folder can be written again. Please make room on the disk or "
     "check the folder:"},
    {90, "Boom!"},
    {91, "Direct hit!"},
    {92, "Ouch!"},
    {93, "Take that!"},
    {94, "Great shot!"},
    {KitNames::kLostLifeTextId, "-1 life"},
    {97, "It is already beaten."},
    {98, "Snowball crash!"},
    {99, "Coin lost!"},
    {1030, "Life keeper: finish a level without losing a single life."},
    {1031, "Gold medal: finish a level with three lives or more."},
    {1032, "Bronze medal: finish a level with one life left."},
    {1033, "Silver medal: finish a level with two lives left."},
    {1034, "Spell master: cast seven spells in one level."},
    {1035, "Spell adept: cast five spells in one level."},
    {1036, "Spell student: cast three spells in one level."},
    {1037, "Bee hunter: swat ten bees in one level."},
    {1038, "Bee chaser: swat seven bees in one level."},
    {1039, "Bee scarer: swat four bees in one level."},
    {1040, "Master of locks: leave no brick locked."},
    {1041, "Rich: collect five coins in one level."},
    {1042, "Wealthy: collect three coins in one level."},
    {1043, "Thrifty: collect a coin in one level."},
    {1044, "Ice lord: hit bricks with ice fifteen times."},
    {1045, "Ice knight: hit bricks with ice ten times."},
    {1046, "Ice page: hit bricks with ice five times."},
    {1047, "Key keeper: leave at most half of the locks closed."},
    {1048, "Lock picker: open at least one lock."},
    {9999, "Zundo - made with care by the Zundo team"},
};

// Credits scroll upward forever, one line each, centred.
const std::vector<std::string> kCreditLines = {
    "ZUNDO",
    "",
    "Game design",
    "The Zundo team",
    "",
    "Programming",
    "The Zundo team",
    "",
    "Pictures, sounds and music",
    "drawn and played by the game's own generator",
    "",
    "Letters",
    "DejaVu fonts",
    "",
    "Physics",
    "Chipmunk2D",
    "",
    "Thanks for playing!",
    "",
};

}  // namespace

GameTexts::GameTexts() {
  // Goes through the entries in table order, so a repeated id would keep its last text.
  for (const CodeText& entry : kCodeTexts) Set(entry.id, entry.text);
}

// Map assignment, which replaces any text already stored under the id.
void GameTexts::Set(int id, std::string utf8) { texts[id] = std::move(utf8); }

int GameTexts::AddDataText(const std::string& utf8) {
  // The code's ids below 100 and from 1030 up stay untouched.
  while (texts.count(nextDataId) != 0) ++nextDataId;
  // The skip above passes over every taken id, including the code's ids from 1030 to 1048 and
  // 9999. For example, after 930 data texts have used 100 to 1029, the next one goes to 1049.
  Set(nextDataId, utf8);
  // Returns the id just used and moves on, so the next call starts its search one past it.
  return nextDataId++;
}

std::set<char32_t> GameTexts::Characters() const {
  std::set<char32_t> characters;
  const auto collect = [&characters](const std::string& utf8) {
    // Each UTF-16 code unit becomes one entry of the set.
    for (const char16_t c : Quor::ToUtf16(utf8)) characters.insert(c);
  };
  for (const auto& [id, text] : texts) collect(text);
  for (const std::string& line : kCreditLines) collect(line);
  // Numbers and times are formatted into texts at run time.
  for (const char c : std::string("0123456789:+-%. ")) characters.insert(static_cast<char32_t>(c));
  // In the table a backslash only forms the two-character "\n" break marker, so it is not counted
  // as a shown character. The n stays in the set.
  characters.erase(U'\\');
  return characters;
}

const std::vector<std::string>& GameTexts::CreditLines() { return kCreditLines; }

void GameTexts::Write(Kit& kit) const {
  for (const CodeText& entry : kCodeTexts) {
    // The constructor sets every code id, so this check guards against the table losing one.
    if (!Has(entry.id)) kit.Fail("data/gametexts.txt", "no text for id " + std::to_string(entry.id));
  }
  // std::map iterates by ascending id, so the file is sorted by id. Each line reads like "16
  // Score".
  std::string table = "# Zundo game texts: id, one space, text. \\n breaks a line.\n";
  for (const auto& [id, text] : texts) {
    // A raw line break would split an entry across two lines of the table. A caret is refused as
    // well.
    if (text.find('\n') != std::string::npos || text.find('^') != std::string::npos) {
      kit.Fail("data/gametexts.txt", "text " + std::to_string(id) + " holds a raw line break or a caret");
    }
    table += std::to_string(id) + " " + text + "\n";
  }
  kit.Add("data/gametexts.txt", ToUtf16LeFile(Quor::ToUtf16(table)), Storage::Disk);
  std::string credits;
  for (const std::string& line : kCreditLines) credits += line + "\n";
  // Empty credit lines become blank lines, which space out the credit sections.
  kit.Add("data/credits.txt", ToUtf16LeFile(Quor::ToUtf16(credits)), Storage::Disk);
}

}  // namespace Datakit
