#pragma once

#include <cstdint>
#include <list>

#include "framework/graphics/Geometry.h"
#include "framework/widgets/WidgetFlags.h"

namespace Quor {

class Graphics;
class Widget;
class WidgetManager;

// A node of the widget tree: a rectangle in its parent's coordinates with an ordered list of
// children, its dirty state and a flags modifier for its subtree. Containers never own their
// children; whoever created a widget deletes it after detaching it.
class WidgetContainer {
 public:
  using ChildList = std::list<Widget*>;

  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  virtual ~WidgetContainer();

  virtual Rect GetBounds() const;
  virtual bool Overlaps(const WidgetContainer& other) const;
  // Inserts after every child whose zOrder is not greater; attaching a child twice is ignored.
  virtual void AttachChild(Widget* widget);
  // Detaching a widget that is not a child is ignored.
  virtual void DetachChild(Widget* widget);
  virtual bool HasChild(const Widget* widget) const;
  // Only the manager keeps references to widgets; see WidgetManager.
  virtual void ForgetWidget(Widget* widget);
  // With deleteThem the children are deleted: only for subtrees whose owner handed them over.
  virtual void DetachAllChildren(bool deleteThem, bool recursive);
  // Forwards to the manager of this tree.
  virtual void SetFocus(Widget* widget);
  // Depth-first in painting order: true when a is met before b.
  virtual bool IsBelow(const Widget* a, const Widget* b) const;
  virtual void RequestFullRedraw();
  // Re-insertions keep the list sorted by zOrder; the requested place only decides among equals.
  virtual void BringToFront(Widget* widget);
  virtual void SendToBack(Widget* widget);
  virtual void PutBehind(Widget* widget, Widget* reference);
  virtual void PutInFront(Widget* widget, Widget* reference);
  virtual Point GetScreenPosition() const;
  virtual void RequestRedrawOf(Widget* child);
  virtual void RequestRedraw();
  virtual void RequestRedrawBeneath(Widget* child);
  virtual void RequestRedrawWithBeneath();
  virtual void OnAttachedToManager(WidgetManager* newManager);
  virtual void OnDetachedFromManager(WidgetManager* oldManager);
  virtual void Tick() {}
  virtual void UpdateTree(FlagsRecord& flags);
  virtual void TickFraction(double fraction) { (void)fraction; }
  virtual void UpdateTreeFraction(FlagsRecord& flags, double fraction);
  virtual void Paint(Graphics& g) { (void)g; }
  virtual void PaintTree(FlagsRecord& flags, Graphics& g);
  virtual void OnColoursChangedTree();
  virtual void OnColoursChanged() {}

  FlagsMod GetFlagsMod() const { return FlagsMod{flagsAdd, flagsRemove}; }

  // --- Fields (declared order follows the framework's documentation) ---
  // Bottom to top, sorted by zOrder.
  ChildList children;
  WidgetManager* manager = nullptr;
  WidgetContainer* parent = nullptr;
  // The safe iterator of a running tick traversal: a child detached or moved while it is being
  // visited moves the position on to the next child and sets iterationChanged.
  bool iterationChanged = false;
  ChildList* iterationList = nullptr;
  ChildList::iterator iterationPos{};
  int32_t lastTickSeen = 0;
  int32_t tickNumber = 0;
  bool dirty = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Repainting this widget repaints what lies beneath it too.
  bool hasAlpha = false;
  bool clips = true;
  uint32_t flagsAdd = 0;
  uint32_t flagsRemove = 0;
  // Pending overlays with a lower priority are painted before this widget.
  int32_t paintPriority = 0;
  int32_t zOrder = 0;

 private:
  // Calls visit on every child bottom to top through the safe iterator.
  template <typename Visit>
  void VisitChildrenSafely(Visit&& visit);
  ChildList::iterator Find(const Widget* widget);
  // Takes the child out of the list, moving a running traversal's position past it.
  void Unlink(ChildList::iterator position);
  // The re-insertions: take the widget out, put it back where the hint and its zOrder say.
  bool TakeOut(Widget* widget);
  void InsertSorted(Widget* widget, ChildList::iterator hint);
  bool IsTopLevel() const { return parent == nullptr; }
  Rect ScreenClipped(const Rect& rect) const;
  // Top level only: a sibling that gets repainted drags along the siblings it would otherwise
  // paint over (those above it) and, when it is translucent, those showing through it.
  void MarkSiblingDirty(Widget* sibling);
  void MarkOverlappingAbove(const Widget* child);
  void MarkBeneath(const Widget* child);
};

}  // namespace Quor
