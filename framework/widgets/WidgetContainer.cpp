#include "framework/widgets/WidgetContainer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Quor {

namespace {

enum class FirstMet { kNeither, kA, kB };

FirstMet FindFirstInPaintOrder(const WidgetContainer& node, const Widget* a, const Widget* b) {
  for (const Widget* child : node.children) {
    if (child == a) return FirstMet::kA;
    if (child == b) return FirstMet::kB;
    const FirstMet inside = FindFirstInPaintOrder(*child, a, b);
    if (inside != FirstMet::kNeither) return inside;
  }
  return FirstMet::kNeither;
}

// Both corners of the area lie inside the cover.
bool Covers(const Rect& cover, const Rect& area) {
  return cover.Contains(area.x, area.y) && cover.Contains(area.x + area.width - 1, area.y + area.height - 1);
}

bool IsOpaque(const Widget& widget) { return !widget.notOpaque && !widget.hasAlpha; }

// Saves the position of a running walk over a container's children and puts it back afterwards,
// so a walk started from inside another one (a nested main loop) leaves the outer one intact.
class SavedWalk {
 public:
  explicit SavedWalk(WidgetContainer& walked)
      : container(walked),
        list(walked.iterationList),
        position(walked.iterationPos),
        changed(walked.iterationChanged) {}
  SavedWalk(const SavedWalk&) = delete;
  SavedWalk& operator=(const SavedWalk&) = delete;
  ~SavedWalk() {
    container.iterationList = list;
    container.iterationPos = position;
    container.iterationChanged = changed;
  }

 private:
  WidgetContainer& container;
  WidgetContainer::ChildList* const list;
  const WidgetContainer::ChildList::iterator position;
  const bool changed;
};

}  // namespace

WidgetContainer::~WidgetContainer() {
  for (Widget* child : children) child->parent = nullptr;
}

Rect WidgetContainer::GetBounds() const { return Rect{x, y, width, height}; }

bool WidgetContainer::Overlaps(const WidgetContainer& other) const {
  return GetBounds().Intersects(other.GetBounds());
}

WidgetContainer::ChildList::iterator WidgetContainer::Find(const Widget* widget) {
  return std::find(children.begin(), children.end(), widget);
}

bool WidgetContainer::HasChild(const Widget* widget) const {
  return std::find(children.begin(), children.end(), widget) != children.end();
}

void WidgetContainer::AttachChild(Widget* widget) {
  if (widget == nullptr || HasChild(widget)) return;
  // A widget lives in one child list only.
  if (widget->parent != nullptr) widget->parent->DetachChild(widget);

  // After every child whose zOrder is not greater than its own.
  auto place = children.end();
  while (place != children.begin() && (*std::prev(place))->zOrder > widget->zOrder) --place;
  children.insert(place, widget);
  widget->manager = manager;
  widget->parent = this;
  if (manager != nullptr) {
    widget->OnAttachedToManager(manager);
    widget->RequestRedrawWithBeneath();
    manager->ReevaluateHover();
  }
  RequestRedraw();
}

void WidgetContainer::DetachChild(Widget* widget) {
  if (widget == nullptr || !HasChild(widget)) return;
  if (WidgetManager* const oldManager = widget->manager) {
    oldManager->ForgetWidget(widget);
    oldManager->ClearSavedReferences(widget);
    widget->OnDetachedFromManager(oldManager);
    widget->RequestRedrawWithBeneath();
    widget->manager = nullptr;
  }
  widget->parent = nullptr;
  // The callbacks above may already have taken it out.
  const auto position = Find(widget);
  if (position != children.end()) Unlink(position);
}

void WidgetContainer::Unlink(ChildList::iterator position) {
  if (iterationList == &children && iterationPos == position) {
    iterationPos = children.erase(position);
    iterationChanged = true;
    return;
  }
  children.erase(position);
}

void WidgetContainer::ForgetWidget(Widget* widget) { (void)widget; }

void WidgetContainer::DetachAllChildren(bool deleteThem, bool recursive) {
  while (!children.empty()) {
    Widget* const child = children.front();
    if (recursive) child->DetachAllChildren(deleteThem, true);
    DetachChild(child);
    // The caller has handed the children over to be deleted with their container.
    if (deleteThem) delete child;
  }
}

void WidgetContainer::SetFocus(Widget* widget) {
  if (manager != nullptr && manager != this) manager->SetFocus(widget);
}

bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const {
  return FindFirstInPaintOrder(*this, a, b) == FirstMet::kA;
}

void WidgetContainer::RequestFullRedraw() {
  RequestRedraw();
  dirty = true;
  for (Widget* child : children) child->RequestFullRedraw();
}

bool WidgetContainer::TakeOut(Widget* widget) {
  const auto position = Find(widget);
  if (position == children.end()) return false;
  Unlink(position);
  return true;
}

// Walks forward from the hint over smaller zOrders. Stopping at an equal zOrder or at the first
// child, the widget goes just before it; stopping at a greater zOrder or at the end, it walks back
// over greater zOrders and goes just after the first child that is not greater.
void WidgetContainer::InsertSorted(Widget* widget, ChildList::iterator hint) {
  const int32_t order = widget->zOrder;
  auto place = hint;
  while (place != children.end() && (*place)->zOrder < order) ++place;
  const bool beforeEqual = place != children.end() && (*place)->zOrder == order;
  if (!beforeEqual && place != children.begin()) {
    while (place != children.begin() && (*std::prev(place))->zOrder > order) --place;
  }
  children.insert(place, widget);
  widget->OnStackingChanged();
  // The painting order changed: what now lies above it must be drawn again.
  widget->RequestRedraw();
}

void WidgetContainer::BringToFront(Widget* widget) {
  if (TakeOut(widget)) InsertSorted(widget, children.end());
}

void WidgetContainer::SendToBack(Widget* widget) {
  if (TakeOut(widget)) InsertSorted(widget, children.begin());
}

void WidgetContainer::PutBehind(Widget* widget, Widget* reference) {
  if (widget == reference || !TakeOut(widget)) return;
  InsertSorted(widget, Find(reference));
}

void WidgetContainer::PutInFront(Widget* widget, Widget* reference) {
  if (widget == reference || !TakeOut(widget)) return;
  auto hint = Find(reference);
  if (hint != children.end()) ++hint;
  InsertSorted(widget, hint);
}

Point WidgetContainer::GetScreenPosition() const {
  Point position{x, y};
  for (const WidgetContainer* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
    position.x += ancestor->x;
    position.y += ancestor->y;
  }
  return position;
}

void WidgetContainer::RequestRedraw() { dirty = true; }

void WidgetContainer::RequestRedrawWithBeneath() { dirty = true; }

void WidgetContainer::RequestRedrawOf(Widget* child) {
  if (!IsTopLevel()) {
    // Nested widgets are repainted with their top-level ancestor; once marked, the way up is done.
    if (child->dirty) return;
    RequestRedraw();
    child->dirty = true;
    return;
  }
  // A top-level widget that is already dirty still drags its neighbours along: it may have moved
  // or been shown since it was marked.
  RequestRedraw();
  if (child->hasAlpha) {
    RequestRedrawBeneath(child);
    return;
  }
  child->dirty = true;
  MarkOverlappingAbove(child);
}

void WidgetContainer::RequestRedrawBeneath(Widget* child) {
  RequestRedrawWithBeneath();
  child->dirty = true;
  if (!IsTopLevel()) return;
  MarkBeneath(child);
  MarkOverlappingAbove(child);
}

Rect WidgetContainer::ScreenClipped(const Rect& rect) const {
  if (width <= 0 || height <= 0) return rect;
  const Rect clipped = rect.Intersection(Rect{0, 0, width, height});
  return clipped.IsEmpty() ? rect : clipped;
}

void WidgetContainer::MarkSiblingDirty(Widget* sibling) {
  if (sibling->dirty) return;
  sibling->dirty = true;
  if (sibling->hasAlpha) MarkBeneath(sibling);
  MarkOverlappingAbove(sibling);
}

void WidgetContainer::MarkOverlappingAbove(const Widget* child) {
  auto position = std::find(children.begin(), children.end(), child);
  if (position == children.end()) return;
  for (++position; position != children.end(); ++position) {
    Widget* const sibling = *position;
    if (sibling->shown && sibling->Overlaps(*child)) MarkSiblingDirty(sibling);
  }
}

// From the nearest sibling below down to the first opaque one that covers the child; whatever
// overlaps on the way shows through and is repainted, with what shows through it in turn.
void WidgetContainer::MarkBeneath(const Widget* child) {
  auto position = std::find(children.begin(), children.end(), child);
  if (position == children.end()) return;
  const Rect area = ScreenClipped(child->GetBounds());
  while (position != children.begin()) {
    --position;
    Widget* const sibling = *position;
    if (!sibling->shown) continue;
    if (IsOpaque(*sibling) && Covers(sibling->GetBounds(), area)) {
      MarkSiblingDirty(sibling);
      return;
    }
    if (!sibling->Overlaps(*child) || sibling->dirty) continue;
    sibling->dirty = true;
    MarkBeneath(sibling);
    MarkOverlappingAbove(sibling);
  }
}

void WidgetContainer::OnAttachedToManager(WidgetManager* newManager) {
  for (Widget* child : children) {
    child->manager = newManager;
    child->OnAttachedToManager(newManager);
  }
  RequestRedraw();
}

void WidgetContainer::OnDetachedFromManager(WidgetManager* oldManager) {
  // The callbacks may change this list; walk a copy and skip children that left meanwhile.
  const std::vector<Widget*> snapshot(children.begin(), children.end());
  for (Widget* child : snapshot) {
    if (child->parent != this) continue;
    oldManager->ForgetWidget(child);
    oldManager->ClearSavedReferences(child);
    child->OnDetachedFromManager(oldManager);
    child->manager = nullptr;
  }
  if (oldManager->popupWidget == this) oldManager->popupWidget = nullptr;
  if (oldManager->ctrlTabTarget == this) oldManager->ctrlTabTarget = nullptr;
}

template <typename Visit>
void WidgetContainer::VisitChildrenSafely(Visit&& visit) {
  const SavedWalk saved(*this);
  iterationList = &children;
  iterationPos = children.begin();
  while (iterationPos != children.end()) {
    Widget& child = **iterationPos;
    iterationChanged = false;
    visit(child);
    // A detach or move of the visited child has already stepped the position on.
    if (!iterationChanged) ++iterationPos;
  }
}

void WidgetContainer::UpdateTree(FlagsRecord& flags) {
  const ScopedFlagsMod scoped(flags, GetFlagsMod());
  if (flags.Has(kWidgetFlagAlwaysDirty)) RequestRedraw();
  // Reached twice in one tick (moved during the walk), a widget still ticks only once.
  if (flags.Has(kWidgetFlagTick) && manager != nullptr && manager->tickNumber != lastTickSeen) {
    lastTickSeen = manager->tickNumber;
    Tick();
  }
  VisitChildrenSafely([&flags, this](Widget& child) {
    if (manager != nullptr && &child == manager->baseModal) flags.isAbove = true;
    child.UpdateTree(flags);
  });
}

void WidgetContainer::UpdateTreeFraction(FlagsRecord& flags, double fraction) {
  const ScopedFlagsMod scoped(flags, GetFlagsMod());
  if (flags.Has(kWidgetFlagTick)) TickFraction(fraction);
  VisitChildrenSafely([&flags, fraction, this](Widget& child) {
    if (manager != nullptr && &child == manager->baseModal) flags.isAbove = true;
    child.UpdateTreeFraction(flags, fraction);
  });
}

void WidgetContainer::PaintTree(FlagsRecord& flags, Graphics& g) {
  if (manager != nullptr && manager->lowestOverlayPriority < paintPriority) {
    manager->PaintOverlaysBelow(paintPriority);
  }
  const ScopedFlagsMod scoped(flags, GetFlagsMod());
  if (clips && flags.Has(kWidgetFlagClip)) g.ClipRect(0, 0, width, height);
  if (children.empty()) {
    if (flags.Has(kWidgetFlagPaint)) Paint(g);
    return;
  }
  if (flags.Has(kWidgetFlagPaint)) {
    g.PushState();
    Paint(g);
    g.PopState();
  }
  const Widget* const modal = manager != nullptr ? manager->baseModal : nullptr;
  for (Widget* child : children) {
    if (child == modal) flags.isAbove = true;
    if (child->shown) {
      Graphics childContext(g);
      childContext.Translate(child->x, child->y);
      child->PaintTree(flags, childContext);
    }
    // A hidden child is clean too: left dirty, showing it later would not reach the top level.
    child->dirty = false;
  }
}

void WidgetContainer::OnColoursChangedTree() {
  OnColoursChanged();
  for (Widget* child : children) child->OnColoursChangedTree();
}

}  // namespace Quor
