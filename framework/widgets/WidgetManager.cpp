/*
 * Acts as the root of a widget tree (it is its own manager) and routes mouse, keyboard and
 * application-focus input to the widgets, keeping the hover, pressed, focus and modal state that
 * those routes share. A widget leaving the tree must pass through ForgetWidget and
 * ClearSavedReferences, as DetachChild does, so that none of these pointers outlives its
 * attachment. Each frame, UpdateTree ticks the tree, then PaintDirty installs paintContext, paints
 * the dirty top-level children and serves the overlay requests queued meanwhile; PaintTree calls
 * back into PaintOverlaysBelow for requests ranked under a widget's paintPriority. Hit testing
 * walks from top to bottom and applies belowModalMod once the walk has passed baseModal, so
 * widgets under a modal one can lose the mouse or the focus.
 */
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/app/QuorAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"

namespace Quor {

namespace {

// The button a click count stands for, as a bit of pressedButtons and heldButtons.
uint32_t ButtonBit(int32_t clickCount) {
  // Click count 3 is the middle button, any negative count (-1, -2) the right one, and everything
  // else, 1 and 2 included, the left one.
  if (clickCount == 3) return WidgetManager::kButtonBitMiddle;
  if (clickCount < 0) return WidgetManager::kButtonBitRight;
  return WidgetManager::kButtonBitLeft;
}

// The same as lastButton records it: 1 left, -1 right, 2 middle.
int32_t LastButtonCode(int32_t clickCount) {
  if (clickCount == 3) return 2;
  if (clickCount < 0) return -1;
  return 1;
}

struct ButtonRelease {
  uint32_t bit;
  int32_t clickCount;
};

// The order in which ReleasePressedButtons reports the buttons still down: left, right, then
// middle, each as a single click.
constexpr ButtonRelease kButtonReleases[] = {
    {WidgetManager::kButtonBitLeft, 1},
    {WidgetManager::kButtonBitRight, -1},
    {WidgetManager::kButtonBitMiddle, 3},
};

// paintContext only lives as long as one PaintDirty.
class PaintContextScope {
 public:
  // The destructor nulls the slot again, so ServeOverlaysBelow called outside PaintDirty finds no
  // context and paints nothing.
  PaintContextScope(Graphics*& slot, Graphics& context) : stored(slot) { stored = &context; }
  PaintContextScope(const PaintContextScope&) = delete;
  PaintContextScope& operator=(const PaintContextScope&) = delete;
  ~PaintContextScope() { stored = nullptr; }

 private:
  Graphics*& stored;
};

}  // namespace

// Being its own manager lets AttachChild hand this manager down to children, and keeps
// WidgetContainer::SetFocus from forwarding to itself.
WidgetManager::WidgetManager(QuorAppBase* app) : application(app) { manager = this; }

// Detaches the top-level children without deleting them; each detach runs ForgetWidget, so the
// callbacks fire while the manager still exists.
WidgetManager::~WidgetManager() { DetachAllChildren(false, false); }

// --- References to widgets ---

void WidgetManager::ForgetWidget(Widget* widget) {
  if (widget == nullptr) return;
  // Every field is cleared before its callback runs, so a callback that detaches again finds
  // nothing left to release.
  if (widget == hoverWidget) {
    hoverWidget = nullptr;
    Leave(widget);
  }
  if (widget == pressedWidget) ReleasePressedButtons();
  if (widget == focusWidget) {
    focusWidget = nullptr;
    widget->OnFocusLost();
  }
  if (widget == baseModal) baseModal = nullptr;
  // Dropping the widget's overlay requests keeps PaintOverlay from calling a widget that has left
  // the tree.
  std::erase_if(overlays, [widget](const OverlayRequest& request) { return request.widget == widget; });
}

// Saved modal records are only nulled, not removed; RemoveModal later skips past records whose
// modal became null.
void WidgetManager::ClearSavedReferences(const Widget* widget) {
  for (ModalRecord& record : modalStack) {
    if (record.previousBaseModal == widget) record.previousBaseModal = nullptr;
    if (record.previousFocus == widget) record.previousFocus = nullptr;
  }
}

void WidgetManager::SetFocus(Widget* widget) {
  // Requesting the current focus again sends no callbacks; any other request first takes the focus
  // away, so null or a widget of another tree simply clears it.
  if (widget == focusWidget) return;
  Widget* const previous = focusWidget;
  focusWidget = nullptr;
  if (previous != nullptr) previous->OnFocusLost();
  // A widget of another tree cannot hold this tree's focus.
  if (widget == nullptr || widget->manager != this) return;
  focusWidget = widget;
  // While the application lacks focus the widget holds the focus silently; HandleFocusGained sends
  // OnFocusGained later.
  if (appHasFocus) widget->OnFocusGained();
}

// --- Ticking and painting ---

uint32_t WidgetManager::EffectiveDefaultMask() const {
  // While the application is in the background, lostFocusMod reduces the mask, for example to stop
  // ticking or painting.
  return appHasFocus ? defaultMask : lostFocusMod.Apply(defaultMask);
}

FlagsRecord WidgetManager::BuildFlagsRecord() const {
  const uint32_t above = EffectiveDefaultMask();
  // The below mask is derived from the above one. With no modal widget isAbove starts true and
  // every widget uses the above mask; otherwise it stays false until a traversal meets baseModal.
  return FlagsRecord{above, belowModalMod.Apply(above), baseModal == nullptr};
}

bool WidgetManager::UpdateTree() {
  FlagsRecord flags = BuildFlagsRecord();
  // Wraps instead of overflowing; only equality with lastTickSeen matters.
  tickNumber = static_cast<int32_t>(static_cast<uint32_t>(tickNumber) + 1U);
  // The inherited traversal; RequestRedraw calls during the tick set dirty, which is reported to
  // the caller.
  UpdateTree(flags);
  return dirty;
}

void WidgetManager::UpdateTreeFraction(double fraction) {
  FlagsRecord flags = BuildFlagsRecord();
  UpdateTreeFraction(flags, fraction);
}

bool WidgetManager::PaintDirty() {
  FlagsRecord flags = BuildFlagsRecord();
  const bool anyDirty =
      std::any_of(children.begin(), children.end(), [](const Widget* child) { return child->dirty; });
  // Requests queued before this call are discarded; only those made while this frame paints get
  // served.
  overlays.clear();
  lowestOverlayPriority = kNoOverlay;
  // Without a screen image no child's dirty flag and not the manager's own is cleared, so
  // everything stays pending.
  if (screenImage == nullptr) return false;

  Graphics screen(screenImage);
  const PaintContextScope contextScope(paintContext, screen);
  bool drew = false;
  if (anyDirty) {
    Graphics origin(screen);
    // Maps logical coordinates so the corner of destRect lands on the image's origin.
    origin.Translate(-destRect.x, -destRect.y);
    const bool accelerated = origin.is3D;
    for (Widget* child : children) {
      // Switches to the above mask at the modal widget even when the modal widget itself is
      // skipped.
      if (child == baseModal) flags.isAbove = true;
      // A hidden top-level child keeps its dirty flag, unlike hidden nested children, which
      // PaintTree clears.
      if (!child->dirty || !child->shown) continue;
      Graphics g(origin);
      g.Translate(child->x, child->y);
      g.SetFastStretch(!accelerated);
      g.SetLinearBlend(accelerated);
      child->PaintTree(flags, g);
      child->dirty = false;
      drew = true;
    }
  }
  // Every request, even one at the largest priority.
  ServeOverlaysBelow(int64_t{kNoOverlay} + 1);
  dirty = false;
  return drew;
}

void WidgetManager::AddOverlayRequest(Widget* widget, int32_t priority) {
  overlays.push_back(OverlayRequest{widget, priority});
  // Lets PaintTree skip calling into the manager when no pending request ranks below its
  // paintPriority.
  lowestOverlayPriority = std::min(lowestOverlayPriority, priority);
}

void WidgetManager::PaintOverlaysBelow(int32_t limit) { ServeOverlaysBelow(limit); }

void WidgetManager::ServeOverlaysBelow(int64_t limit) {
  // Outside PaintDirty requests stay queued untouched.
  if (paintContext == nullptr) return;
  const auto byPriority = [](const OverlayRequest& a, const OverlayRequest& b) {
    return a.priority < b.priority;
  };
  for (;;) {
    // The first of the lowest priority: equal priorities are served in the order requested.
    const auto next = std::min_element(overlays.begin(), overlays.end(), byPriority);
    if (next == overlays.end() || next->priority >= limit) break;
    // Copied before the erase; painting may queue new requests, which the next pass picks up if
    // they rank below the limit. Example: priorities 5, 2, 5 with limit 5 serve only the 2, and
    // both 5s stay in their order.
    const OverlayRequest request = *next;
    overlays.erase(next);
    PaintOverlay(request);
  }
  const auto lowest = std::min_element(overlays.begin(), overlays.end(), byPriority);
  // Recomputed so PaintTree's early test reflects only what is still queued.
  lowestOverlayPriority = lowest == overlays.end() ? kNoOverlay : lowest->priority;
}

void WidgetManager::PaintOverlay(const OverlayRequest& request) {
  Graphics g(*paintContext);
  const Point origin = request.widget->GetScreenPosition();
  // The same origin shift as PaintDirty applies, from the widget's screen position.
  g.Translate(origin.x - destRect.x, origin.y - destRect.y);
  request.widget->PaintOverlay(g, request.priority);
}

// --- Hit testing ---

WidgetHit WidgetManager::GetWidgetAt(int32_t px, int32_t py) const {
  WidgetHit hit;
  bool passedModal = false;
  // The manager's own modifier applies to the default mask before any child's.
  if (!HitTest(*this, GetFlagsMod().Apply(EffectiveDefaultMask()), px, py, passedModal, hit)) return {};
  // A disabled widget swallows the point rather than letting it through to what lies beneath.
  if (hit.widget->disabled) return {};
  return hit;
}

// Top to bottom; the point is in the container's coordinates and is not limited to its rectangle.
bool WidgetManager::HitTest(const WidgetContainer& container, uint32_t containerMask, int32_t px, int32_t py,
                            bool& passedModal, WidgetHit& hit) const {
  // Reverse order is top first. A child's subtree is searched before the child itself, so a hit
  // descendant wins over its ancestor.
  for (auto position = container.children.rbegin(); position != container.children.rend(); ++position) {
    Widget* const child = *position;
    uint32_t mask = child->GetFlagsMod().Apply(containerMask);
    // passedModal is shared by reference across levels, so once the modal widget has been passed,
    // every later widget at any depth gets the below modifier; applying it again is harmless since
    // add-then-remove gives the same result twice.
    if (passedModal) mask = belowModalMod.Apply(mask);
    if ((mask & kWidgetFlagMouse) != 0 && child->shown) {
      const Point local{px - child->x, py - child->y};
      if (HitTest(*child, mask, local.x, local.y, passedModal, hit)) return true;
      // The inner bounds are in the parent's coordinates, the visibility test in the child's own.
      if (child->hitTestable && child->GetInnerBounds().Contains(px, py) &&
          child->IsPointVisible(local.x, local.y)) {
        hit = WidgetHit{child, local};
        return true;
      }
    }
    // Set after the modal widget's own test, so it and its subtree keep the above mask; a hidden
    // modal widget still marks the switch.
    if (child == baseModal) passedModal = true;
  }
  return false;
}

// --- Mouse ---

void WidgetManager::Enter(Widget* widget) {
  widget->isHovered = true;
  widget->OnMouseEnter();
  if (widget->handCursorOnHover) widget->ShowHandCursor(true);
}

void WidgetManager::Leave(Widget* widget) {
  widget->isHovered = false;
  widget->OnMouseLeave();
  if (widget->handCursorOnHover) widget->ShowHandCursor(false);
}

void WidgetManager::UpdateHover(int32_t mouseX, int32_t mouseY) {
  // Compared before the stored position is overwritten.
  const bool moved = mouseX != lastMouseX || mouseY != lastMouseY;
  lastMouseX = mouseX;
  lastMouseY = mouseY;
  const WidgetHit hit = GetWidgetAt(mouseX, mouseY);
  // Same widget and same point: no callbacks at all.
  if (hit.widget == hoverWidget && !moved) return;
  if (hit.widget != hoverWidget) {
    Widget* const previous = hoverWidget;
    hoverWidget = nullptr;
    if (previous != nullptr) Leave(previous);
    // The leave callback may have taken the new widget out of the tree.
    if (hit.widget != nullptr && hit.widget->manager == this) {
      hoverWidget = hit.widget;
      Enter(hit.widget);
    }
  }
  // Skipped when an enter callback has changed hoverWidget.
  if (hoverWidget != nullptr && hoverWidget == hit.widget) hoverWidget->OnMouseMove(hit.local.x, hit.local.y);
}

// During a drag only the pressed widget may be hovered: it leaves when the mouse moves off it and
// enters again when the mouse returns.
void WidgetManager::UpdateDragHover(int32_t mouseX, int32_t mouseY) {
  if (pressedWidget == nullptr) return;
  if (GetWidgetAt(mouseX, mouseY).widget != pressedWidget) {
    if (hoverWidget != nullptr) {
      Widget* const previous = hoverWidget;
      hoverWidget = nullptr;
      Leave(previous);
    }
  } else if (hoverWidget == nullptr) {
    hoverWidget = pressedWidget;
    Enter(pressedWidget);
  }
}

void WidgetManager::ReevaluateHover() {
  // Called after each attach; with the mouse outside the window there is nothing to re-evaluate.
  if (!mouseInside) return;
  if (pressedButtons != 0) {
    UpdateDragHover(lastMouseX, lastMouseY);
  } else {
    UpdateHover(lastMouseX, lastMouseY);
  }
}

void WidgetManager::DragTo(int32_t mouseX, int32_t mouseY) {
  mouseInside = true;
  lastMouseX = mouseX;
  lastMouseY = mouseY;
  if (hoverWidget != nullptr && hoverWidget != pressedWidget) {
    Widget* const previous = hoverWidget;
    hoverWidget = nullptr;
    Leave(previous);
  }
  if (pressedWidget != nullptr) {
    // Drag points are relative to the pressed widget's screen position, whatever lies under the
    // mouse.
    const Point origin = pressedWidget->GetScreenPosition();
    pressedWidget->OnMouseDrag(mouseX - origin.x, mouseY - origin.y);
  }
  UpdateDragHover(mouseX, mouseY);
}

void WidgetManager::HandleMouseMove(int32_t mouseX, int32_t mouseY) {
  RecordInput();
  if (pressedButtons != 0) {
    DragTo(mouseX, mouseY);
    return;
  }
  mouseInside = true;
  UpdateHover(mouseX, mouseY);
}

void WidgetManager::HandleMouseDown(int32_t mouseX, int32_t mouseY, int32_t clickCount) {
  RecordInput();
  const uint32_t bit = ButtonBit(clickCount);
  // heldButtons tracks every physical button; pressedButtons only those that reached a widget.
  heldButtons |= bit;
  if (pressedButtons != 0) {
    // Another button is still down: the hover keeps following the pressed widget only.
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    UpdateDragHover(mouseX, mouseY);
  } else {
    UpdateHover(mouseX, mouseY);
  }
  if (popupWidget != nullptr) {
    const Point origin = popupWidget->GetScreenPosition();
    // A press outside the popup closes it first, so the same press can then land on whatever was
    // beneath it.
    if (!Rect{origin.x, origin.y, popupWidget->width, popupWidget->height}.Contains(mouseX, mouseY)) {
      Widget* const popup = popupWidget;
      popupWidget = nullptr;
      if (popup->parent != nullptr) popup->parent->DetachChild(popup);
    }
  }

  const WidgetHit hit = GetWidgetAt(mouseX, mouseY);
  Widget* target = hit.widget;
  Point local = hit.local;
  if (pressedWidget != nullptr) {
    // The pressed widget keeps every button; the point stays relative to the widget under the
    // mouse, as the press handlers have always received it.
    target = pressedWidget;
    if (hit.widget == nullptr) {
      const Point origin = pressedWidget->GetScreenPosition();
      local = Point{mouseX - origin.x, mouseY - origin.y};
    }
  }
  // Nothing under the mouse and nothing pressed: the press is dropped and pressedButtons stays
  // unchanged.
  if (target == nullptr) return;

  pressedButtons |= bit;
  lastButton = LastButtonCode(clickCount);
  pressedWidget = target;
  // The focus moves before OnMouseDown runs, so the handler already sees its focus.
  if (target->WantsFocus()) SetFocus(target);
  target->isPressed = true;
  target->OnMouseDown(local.x, local.y, clickCount);
}

void WidgetManager::HandleMouseUp(int32_t mouseX, int32_t mouseY, int32_t clickCount) {
  RecordInput();
  const uint32_t bit = ButtonBit(clickCount);
  heldButtons &= ~bit;
  // A button that went down with no target produces no OnMouseUp; the pressed widget is kept until
  // its last button comes up.
  if (pressedWidget != nullptr && (pressedButtons & bit) != 0) {
    Widget* const released = pressedWidget;
    pressedButtons &= ~bit;
    if (pressedButtons == 0) pressedWidget = nullptr;
    released->isPressed = false;
    // Relative to the widget's own x and y, which lie in its parent's coordinates.
    released->OnMouseUp(mouseX - released->x, mouseY - released->y, clickCount);
  }
  if (pressedButtons != 0) {
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    UpdateDragHover(mouseX, mouseY);
  } else {
    UpdateHover(mouseX, mouseY);
  }
}

void WidgetManager::HandleMouseExit(int32_t mouseX, int32_t mouseY) {
  (void)mouseX;
  (void)mouseY;
  // Buttons still pressed stay pressed; only the hover ends.
  mouseInside = false;
  if (hoverWidget == nullptr) return;
  Widget* const previous = hoverWidget;
  hoverWidget = nullptr;
  Leave(previous);
}

void WidgetManager::HandleMouseWheel(int32_t delta) {
  // The wheel goes to the focus widget, not to the one under the mouse.
  if (focusWidget != nullptr) focusWidget->OnMouseWheel(delta);
}

void WidgetManager::ReleasePressedButtons() {
  // The state is cleared before any callback, so a re-entrant ForgetWidget finds nothing to
  // release; the last known mouse point is used.
  Widget* const released = pressedWidget;
  const uint32_t buttons = pressedButtons;
  pressedWidget = nullptr;
  pressedButtons = 0;
  if (released == nullptr) return;
  released->isPressed = false;
  for (const ButtonRelease& release : kButtonReleases) {
    if ((buttons & release.bit) != 0) {
      released->OnMouseUp(lastMouseX - released->x, lastMouseY - released->y, release.clickCount);
    }
  }
}

void WidgetManager::SetCursorKind(int32_t kind) {
  if (application != nullptr) application->SetCursorKind(kind);
}

// --- Keyboard ---

bool WidgetManager::IsKeyDown(int32_t key) const {
  // Codes outside the table read as not down.
  return key >= 0 && key < kKeyCount && keyDown[static_cast<size_t>(key)];
}

void WidgetManager::HandleKeyDown(int32_t key) {
  RecordInput();
  // An out-of-range key is still delivered, just not recorded.
  if (key >= 0 && key < kKeyCount) keyDown[static_cast<size_t>(key)] = true;
  if (focusWidget != nullptr) focusWidget->OnKeyDown(key);
}

void WidgetManager::HandleKeyUp(int32_t key) {
  RecordInput();
  if (key >= 0 && key < kKeyCount) keyDown[static_cast<size_t>(key)] = false;
  // Ctrl+Tab belongs to ctrlTabTarget, which only takes characters.
  if (key == kKeyTab && IsKeyDown(kKeyControl)) return;
  if (focusWidget != nullptr) focusWidget->OnKeyUp(key);
}

void WidgetManager::HandleKeyChar(char16_t ch) {
  RecordInput();
  // Without a ctrlTabTarget the character is dropped.
  if (ch == u'\t' && IsKeyDown(kKeyControl)) {
    if (ctrlTabTarget != nullptr) ctrlTabTarget->OnKeyChar(ch);
    return;
  }
  if (focusWidget != nullptr) focusWidget->OnKeyChar(ch);
}

void WidgetManager::HandleFocusLost() {
  if (!appHasFocus) return;
  // Buttons still pressed on a widget stay pressed; only the held set is cleared.
  heldButtons = 0;
  // Keys let go while another window had the focus would otherwise stay down forever. Delivered
  // directly, so that a held Ctrl does not swallow the Tab key-up.
  for (int32_t key = 0; key < kKeyCount; ++key) {
    if (!keyDown[static_cast<size_t>(key)]) continue;
    keyDown[static_cast<size_t>(key)] = false;
    if (focusWidget != nullptr) focusWidget->OnKeyUp(key);
  }
  appHasFocus = false;
  // focusWidget stays set, so HandleFocusGained gives the same widget its focus back.
  if (focusWidget != nullptr) focusWidget->OnFocusLost();
}

void WidgetManager::HandleFocusGained() {
  if (appHasFocus) return;
  appHasFocus = true;
  if (focusWidget != nullptr) focusWidget->OnFocusGained();
}

// --- Modal widgets ---

void WidgetManager::AddModal(Widget* widget) { AddModal(widget, defaultBelowModalMod); }

void WidgetManager::AddModal(Widget* widget, const FlagsMod& belowMod) {
  // The record keeps what to restore when this modal widget goes, so modal widgets nest as a
  // stack.
  modalStack.push_back(ModalRecord{widget, baseModal, focusWidget, belowModalMod});
  baseModal = widget;
  belowModalMod = belowMod;
  ApplyModalRestrictions();
}

void WidgetManager::RemoveModal(Widget* widget) {
  // Only the topmost modal widget can be removed; any other request is ignored.
  if (modalStack.empty() || modalStack.back().modal != widget) return;
  Widget* focusToRestore = nullptr;
  // A modal widget detached meanwhile left a null in the record above it; its own record goes too.
  do {
    const ModalRecord record = modalStack.back();
    modalStack.pop_back();
    baseModal = record.previousBaseModal;
    belowModalMod = record.previousBelowModalMod;
    // The first non-null saved focus wins. Example: with B added above A, removing B after A was
    // detached pops both records, restores the modifier from before A, and uses the focus saved
    // for B, or A's when B's is null.
    if (focusToRestore == nullptr) focusToRestore = record.previousFocus;
  } while (baseModal == nullptr && !modalStack.empty());
  ApplyModalRestrictions();
  // Restores the focus only when nothing has taken it meanwhile.
  if (focusWidget == nullptr && focusToRestore != nullptr) SetFocus(focusToRestore);
}

void WidgetManager::ApplyModalRestrictions() {
  if (baseModal == nullptr) return;
  // Only takes state away from widgets under the modal one; removing the modal widget does not
  // give it back.
  if (belowModalMod.Removes(kWidgetFlagMouse)) {
    if (hoverWidget != nullptr && IsBelow(hoverWidget, baseModal)) {
      Widget* const previous = hoverWidget;
      hoverWidget = nullptr;
      Leave(previous);
    }
    if (pressedWidget != nullptr && IsBelow(pressedWidget, baseModal)) ReleasePressedButtons();
  }
  if (belowModalMod.Removes(kWidgetFlagFocus) && focusWidget != nullptr && IsBelow(focusWidget, baseModal)) {
    Widget* const previous = focusWidget;
    focusWidget = nullptr;
    previous->OnFocusLost();
  }
}

// --- Coordinates ---

Point WidgetManager::MapWindowToLogical(int32_t windowX, int32_t windowY) const {
  // A zero-sized source maps one to one and avoids dividing by zero.
  if (sourceRect.width == 0 || sourceRect.height == 0) return Point{windowX, windowY};
  // 64-bit products cannot overflow. Example: source {0, 0, 800, 600} and dest {0, 0, 400, 300}
  // map window x 200 to 200 * 400 / 800 = 100.
  const int64_t logicalX = int64_t{windowX - sourceRect.x} * destRect.width / sourceRect.width + destRect.x;
  const int64_t logicalY = int64_t{windowY - sourceRect.y} * destRect.height / sourceRect.height + destRect.y;
  return Point{static_cast<int32_t>(logicalX), static_cast<int32_t>(logicalY)};
}

void WidgetManager::SetMouseMapping(const Rect& source, const Rect& dest) {
  sourceRect = source;
  destRect = dest;
  // The dest offset counts on both sides: dest {10, 5, 400, 300} gives a 420 by 310 manager.
  width = dest.width + 2 * dest.x;
  height = dest.height + 2 * dest.y;
}

}  // namespace Quor
