#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/graphics/Geometry.h"
#include "framework/platform/MemoryClipboard.h"
#include "framework/widgets/WidgetContainer.h"
#include "framework/widgets/WidgetFlags.h"

namespace Quor {

class Graphics;
class MemoryImage;
class QuorAppBase;
class Widget;

// The widget found under a point, with the point in that widget's coordinates.
struct WidgetHit {
  Widget* widget = nullptr;
  Point local;
};

// The root of the widget tree. Routes mouse and keyboard input, keeps the focus, the hover, the
// pressed widget and the stack of modal widgets, ticks the tree and paints its dirty top-level
// widgets into the screen image. Every position it is given is in logical screen coordinates.
class WidgetManager : public WidgetContainer {
 public:
  // Mouse button bits of pressedButtons and heldButtons.
  static constexpr uint32_t kButtonBitLeft = 1;
  static constexpr uint32_t kButtonBitRight = 2;
  static constexpr uint32_t kButtonBitMiddle = 4;
  static constexpr int32_t kKeyCount = 255;
  static constexpr int32_t kNoOverlay = std::numeric_limits<int32_t>::max();
  // Cursor kinds the widgets ask the application for.
  static constexpr int32_t kCursorArrow = 0;
  static constexpr int32_t kCursorHand = 1;
  static constexpr int32_t kCursorDragging = 2;

  struct OverlayRequest {
    Widget* widget = nullptr;
    int32_t priority = 0;
  };

  // What AddModal saved, to be restored when the modal widget goes.
  struct ModalRecord {
    // Only compared, never followed: the widget may be gone when its record is popped.
    const Widget* modal = nullptr;
    Widget* previousBaseModal = nullptr;
    Widget* previousFocus = nullptr;
    FlagsMod previousBelowModalMod;
  };

  explicit WidgetManager(QuorAppBase* app = nullptr);
  // Detaches every remaining top-level widget; the widgets themselves belong to others.
  ~WidgetManager() override;

  using WidgetContainer::UpdateTree;
  using WidgetContainer::UpdateTreeFraction;

  void ForgetWidget(Widget* widget) override;
  void SetFocus(Widget* widget) override;

  // --- Per tick and per frame ---
  // Ticks the tree once; returns whether anything asked to be redrawn since the last paint.
  bool UpdateTree();
  void UpdateTreeFraction(double fraction);
  // Paints the dirty top-level widgets and the deferred overlays; returns whether a top-level
  // widget was drawn (overlays alone do not count).
  bool PaintDirty();

  // --- Input, in logical coordinates ---
  void HandleMouseMove(int32_t mouseX, int32_t mouseY);
  void HandleMouseDown(int32_t mouseX, int32_t mouseY, int32_t clickCount);
  void HandleMouseUp(int32_t mouseX, int32_t mouseY, int32_t clickCount);
  void HandleMouseExit(int32_t mouseX, int32_t mouseY);
  void HandleMouseWheel(int32_t delta);
  void HandleKeyDown(int32_t key);
  void HandleKeyUp(int32_t key);
  void HandleKeyChar(char16_t ch);
  void HandleFocusGained();
  // Releases every held key with exactly one key-up each.
  void HandleFocusLost();
  // Delivers the mouse-ups still owed to the pressed widget and forgets the pressed state.
  void ReleasePressedButtons();
  bool IsKeyDown(int32_t key) const;

  // --- Modal widgets ---
  // A widget not yet in the tree counts as above everything in it: made modal first and attached
  // after, whatever it focuses on its way in is its own, and the focus saved is the one beneath.
  void AddModal(Widget* widget);
  void AddModal(Widget* widget, const FlagsMod& belowMod);
  // Only the topmost modal widget can be removed.
  void RemoveModal(Widget* widget);

  // --- Coordinates and hit testing ---
  Point MapWindowToLogical(int32_t windowX, int32_t windowY) const;
  // Also sizes the manager to the logical screen: the destination centred with equal margins.
  void SetMouseMapping(const Rect& source, const Rect& dest);
  WidgetHit GetWidgetAt(int32_t px, int32_t py) const;

  // --- Used by the widgets ---
  // Looks again at what lies under the last mouse position after the tree changed under it.
  void ReevaluateHover();
  // Clears references that modal records hold to a widget leaving the tree.
  void ClearSavedReferences(const Widget* widget);
  void AddOverlayRequest(Widget* widget, int32_t priority);
  // Serves the pending overlays with a priority below the limit, lowest first.
  void PaintOverlaysBelow(int32_t limit);
  void SetCursorKind(int32_t kind);
  // The flags a traversal starts with: the default mask, changed while the application has no
  // focus, and below the base modal widget by belowModalMod.
  FlagsRecord BuildFlagsRecord() const;
  // The clipboard text fields copy to and paste from. Until the application hands in the desktop's
  // (null hands it back), the manager keeps one of its own.
  void SetClipboard(Platform::Clipboard* desktopClipboard) { clipboard = desktopClipboard; }
  Platform::Clipboard& GetClipboard() { return clipboard != nullptr ? *clipboard : ownClipboard; }

  // --- Fields (declared order follows the framework's documentation) ---
  Widget* ctrlTabTarget = nullptr;
  Graphics* paintContext = nullptr;
  QuorAppBase* application = nullptr;
  // The display's back buffer; not owned.
  MemoryImage* screenImage = nullptr;
  Widget* popupWidget = nullptr;
  std::vector<OverlayRequest> overlays;
  int32_t lowestOverlayPriority = kNoOverlay;
  bool appHasFocus = true;
  Widget* focusWidget = nullptr;
  // Received the last button-down; gets every mouse-up and drag until all its buttons are up.
  Widget* pressedWidget = nullptr;
  Widget* hoverWidget = nullptr;
  Widget* baseModal = nullptr;
  FlagsMod lostFocusMod;
  FlagsMod belowModalMod{0, kWidgetFlagMouse | kWidgetFlagFocus};
  // Below a modal widget: no mouse, no focus; ticking and painting go on.
  FlagsMod defaultBelowModalMod{0, kWidgetFlagMouse | kWidgetFlagFocus};
  std::vector<ModalRecord> modalStack;
  Rect destRect;
  Rect sourceRect;
  bool mouseInside = false;
  int32_t lastMouseX = 0;
  int32_t lastMouseY = 0;
  uint32_t pressedButtons = 0;
  uint32_t heldButtons = 0;
  int32_t lastInputTick = 0;
  std::array<bool, kKeyCount> keyDown{};
  // 1 left, -1 right, 2 middle.
  int32_t lastButton = 0;
  uint32_t defaultMask = kDefaultWidgetMask;

 private:
  Platform::Clipboard* clipboard = nullptr;
  Platform::MemoryClipboard ownClipboard;

  void UpdateHover(int32_t mouseX, int32_t mouseY);
  void DragTo(int32_t mouseX, int32_t mouseY);
  // The hover follows the pressed widget during a drag and nothing else.
  void UpdateDragHover(int32_t mouseX, int32_t mouseY);
  void Enter(Widget* widget);
  void Leave(Widget* widget);
  void RecordInput() { lastInputTick = tickNumber; }
  // After the base modal widget or its modifier changed: drops hover, press and focus that the
  // modifier now forbids below the modal widget.
  void ApplyModalRestrictions();
  void ServeOverlaysBelow(int64_t limit);
  void PaintOverlay(const OverlayRequest& request);
  uint32_t EffectiveDefaultMask() const;
  bool HitTest(const WidgetContainer& container, uint32_t containerMask, int32_t px, int32_t py,
               bool& passedModal, WidgetHit& hit) const;
};

}  // namespace Quor
