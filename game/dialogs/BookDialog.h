#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/app/SpellBook.h"
#include "game/dialogs/FadingDialog.h"

// The spell book of the game field: two tabs of entries, two to a spread, leafed through with the
// arrows, switched with the bookmarks and closed with the red one.
class CBookDialog : public CFadingDialog {
 public:
  static constexpr int32_t kCloseMarkId = 1;
  static constexpr int32_t kSpellsMarkId = 2;
  static constexpr int32_t kElementsMarkId = 3;
  static constexpr int32_t kLeftArrowId = 4;
  static constexpr int32_t kRightArrowId = 5;
  // Bookmarks slide by this much per tick between standing up (0) and tucked in (kMarkTuckedIn).
  static constexpr float kMarkStep = 0.5f;
  static constexpr float kMarkTuckedIn = 24.0f;
  // The close bookmark sinks this far before the book fades.
  static constexpr float kCloseSink = 14.0f;
  // Arrows appear and vanish over a second.
  static constexpr float kArrowStep = kOpaque / static_cast<float>(kTicksPerSecond);
  static constexpr const char* kSpellsTab = "spells";
  static constexpr const char* kElementsTab = "elements";

  // The lists are copied; `closed` runs once the book has left the screen.
  CBookDialog(CBoardServices& boardServices, std::vector<CBookEntry> spellEntries,
              std::vector<CBookEntry> elementEntries, std::function<void()> closed);
  ~CBookDialog() override;

  void Tick() override;
  // The tab as text and the index of the spread's left entry, for the state dump.
  Quor::WidgetFacts GetFacts() const override;

  const std::string& GetTab() const { return tab; }
  // Index of the left entry of the spread shown; always even.
  int32_t GetPage() const { return tab == kSpellsTab ? spellsPage : elementsPage; }
  // The entries of the spread shown; null where a page is empty.
  const CBookEntry* LeftEntry() const { return EntryAt(GetPage()); }
  const CBookEntry* RightEntry() const { return EntryAt(GetPage() + 1); }
  bool IsClosing() const { return closing; }

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void OnShown() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override;

 private:
  const std::vector<CBookEntry>& Entries() const { return tab == kSpellsTab ? spells : elements; }
  int32_t& Page() { return tab == kSpellsTab ? spellsPage : elementsPage; }
  const CBookEntry* EntryAt(int32_t index) const;
  bool HasNextSpread() const { return GetPage() + 2 < static_cast<int32_t>(Entries().size()); }
  void ShowTab(const char* wanted);
  void UpdateBookmarks();
  void UpdateArrows();
  void PlaceMark(Quor::ButtonWidget& mark, float offset, bool tabShown);
  void PaintEntry(Quor::Graphics& g, const CBookEntry& entry, int32_t iconX, float headerCentreX, int32_t bodyX,
                  int32_t bodyWidth);

  const std::vector<CBookEntry> spells;
  const std::vector<CBookEntry> elements;
  const std::function<void()> onClosed;
  std::string tab = kSpellsTab;
  int32_t spellsPage = 0;
  int32_t elementsPage = 0;
  bool closing = false;
  Quor::Image* topImage = nullptr;
  Quor::ButtonWidget* closeMark = nullptr;
  Quor::ButtonWidget* spellsMark = nullptr;
  Quor::ButtonWidget* elementsMark = nullptr;
  Quor::ButtonWidget* leftArrow = nullptr;
  Quor::ButtonWidget* rightArrow = nullptr;
  float closeOffset = 0.0f;
  float spellsOffset = 0.0f;
  float elementsOffset = kMarkTuckedIn;
  float leftOpacity = 0.0f;
  float rightOpacity = 0.0f;
};
