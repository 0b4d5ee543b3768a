#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Quor {

class Image;
class ScrollbarWidget;

// A column of text lines: the line under the mouse is highlighted, one line can be selected, and a
// press on a line is reported with its index. Lists can be linked side by side (columns of one
// table): they highlight, select and scroll together. A scrollbar, when given, is kept in step:
// its maximum is the number of lines and its page the lines that fit.
class ListWidget : public Widget, public ScrollListener {
 public:
  // Palette entries.
  static constexpr int32_t kPaletteBackground = 0;
  static constexpr int32_t kPaletteOutline = 1;
  // The colour every new line gets.
  static constexpr int32_t kPaletteText = 2;
  static constexpr int32_t kPaletteHighlightText = 3;
  static constexpr int32_t kPaletteSelectionBar = 4;
  static constexpr int32_t kPaletteSelectedText = 5;
  static constexpr int32_t kNoLine = -1;
  static constexpr int32_t kWheelLines = 5;
  // Lines sit this far from the side they are justified to.
  static constexpr int32_t kTextMargin = 4;
  // The selection picture is drawn this far below the top of its line.
  static constexpr int32_t kSelectionImageDrop = 4;

  // Keeps a copy of the font; without one the fallback font is used.
  ListWidget(int32_t listId, const Font* listFont, ListListener* listListener);

  // The line as shown: padded with leading zeros to minDigits; empty outside the list.
  virtual std::u16string GetLineText(int32_t index) const;
  // By plain comparison of 16-bit code units; the selected line stays selected.
  virtual void Sort(bool ascending);
  // The line as stored; empty outside the list.
  virtual std::u16string GetStringAt(int32_t index) const;
  // With `sorted`, before the first line that compares greater, else at the end. Returns the index.
  virtual int32_t AddLine(const std::u16string& line, bool sorted);
  virtual void SetLine(int32_t index, const std::u16string& line);
  virtual int32_t GetLineCount() const;
  // The first line exactly equal to the text, or -1.
  virtual int32_t GetLineIndex(const std::u16string& line) const;
  virtual void SetLineColour(int32_t index, const Color& colour);
  virtual void RemoveLine(int32_t index);
  virtual void RemoveAllLines();
  // For this list and every list linked to it; -1 selects nothing.
  virtual void SetSelectIndex(int32_t index);

  // Makes `follower` scroll, highlight and select with this list.
  void LinkList(ListWidget* follower);
  // The scrollbar to keep in step (null: none); it is not owned.
  void SetScrollbar(ScrollbarWidget* bar);
  // The first visible line, for this list and every linked one.
  void SetPosition(double firstLine);
  int32_t GetItemHeight();
  // Whole lines that fit into the list's height.
  int32_t GetPageSize();

  // The list follows a scrollbar whose listener passes the position on.
  void ScrollPositionChanged(int32_t scrollbarId, double newPosition) override;

  void SetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
  using Widget::SetBounds;
  // The selected line's index and text.
  WidgetFacts GetFacts() const override;
  void Paint(Graphics& g) override;
  void OnMouseMove(int32_t localX, int32_t localY) override;
  void OnMouseLeave() override;
  void OnMouseDown(int32_t localX, int32_t localY, int32_t clickCount) override;
  void OnMouseWheel(int32_t delta) override;

  // --- Fields (declared order follows the framework's documentation) ---
  int32_t id = 0;
  std::vector<std::u16string> lines;
  std::vector<Color> lineColours;
  std::unique_ptr<Font> font;
  // -1: the font's height.
  int32_t itemHeight = -1;
  int32_t highlightIndex = kNoLine;
  int32_t selectIndex = kNoLine;
  double position = 0.0;
  // 0: lines are shown as they are.
  int32_t minDigits = 0;
  // Linked lists: the one this list follows and the one that follows it.
  ListWidget* linkedParent = nullptr;
  ListWidget* linkedChild = nullptr;
  ScrollbarWidget* scrollbar = nullptr;
  ListListener* listener = nullptr;
  // Drawn behind the selected line instead of the bar; owned by the image cache.
  Image* selectionImage = nullptr;
  // The background and the outline are drawn only with this set.
  bool drawOutline = true;
  int32_t justification = Graphics::kJustifyLeft;

 private:
  // Calls visit on this list and every list linked to it, first to last.
  template <typename Visit>
  void ForEachLinked(Visit&& visit);
  int32_t LineAt(int32_t localY);
  void SetHighlightIndex(int32_t index);
  void SyncScrollbar();
  double MaxPosition();
  void PaintLine(Graphics& g, Font& lineFont, int32_t index, int32_t top);
};

}  // namespace Quor
