/*
 * Test double for Widget: every callback appends "name:event" to an EventLog owned by the test.
 * Several probes writing to one log therefore show the order in which the manager called them.
 * Besides the log it keeps tick and paint counters and a fill colour for painting. Optional
 * callbacks run from inside Tick, Paint and OnButtonUp, and an optional predicate makes parts of
 * the widget refuse the mouse, so tests can change the tree or the hit area while an event is
 * being delivered. The log is held by reference and must outlive the widget.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"

namespace Quor::Testing {

using EventLog = std::vector<std::string>;

// A widget that writes every call it receives into a shared log as "name:event", fills its
// rectangle when painted, and can run a test's action from inside its own callbacks.
class ProbeWidget : public Widget {
 public:
  // Copies the rectangle straight into the position and size fields instead of going through
  // SetBounds, so building a probe logs nothing.
  ProbeWidget(std::string widgetName, EventLog& eventLog, Rect bounds = Rect{})
      : name(std::move(widgetName)), log(eventLog) {
    x = bounds.x;
    y = bounds.y;
    width = bounds.width;
    height = bounds.height;
  }

  void Tick() override {
    ++ticks;
    Record("tick");
    if (onTick) onTick();
  }
  // Fills the whole widget in its own local coordinates, then lets the test draw on top.
  void Paint(Graphics& g) override {
    ++paints;
    Record("paint");
    g.SetColour(fill);
    g.FillRect(0, 0, width, height);
    if (onPaint) onPaint(g);
  }
  void PaintOverlay(Graphics& g, int32_t priority) override {
    (void)g;
    Record("overlay " + std::to_string(priority));
  }
  void OnStackingChanged() override { Record("stacking"); }
  // Runs the base handler first and then records, so "focus" is logged after the widget's own
  // focus state is updated.
  void OnFocusGained() override {
    Widget::OnFocusGained();
    Record("focus");
  }
  void OnFocusLost() override {
    Widget::OnFocusLost();
    Record("blur");
  }
  void OnKeyChar(char16_t ch) override { Record("char " + std::to_string(static_cast<int>(ch))); }
  // Records before the base handler runs, so anything the base handler causes, such as another
  // widget's blur, is logged after "keydown".
  void OnKeyDown(int32_t key) override {
    Record("keydown " + std::to_string(key));
    Widget::OnKeyDown(key);
  }
  void OnKeyUp(int32_t key) override { Record("keyup " + std::to_string(key)); }
  void OnMouseEnter() override { Record("enter"); }
  void OnMouseLeave() override { Record("leave"); }
  void OnMouseMove(int32_t localX, int32_t localY) override { Record("move " + Pair(localX, localY)); }
  void OnButtonDown(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override {
    Record("down " + Pair(localX, localY) + " b" + std::to_string(button) + " c" +
           std::to_string(clickCount));
  }
  void OnButtonUp(int32_t localX, int32_t localY, int32_t button, int32_t clickCount) override {
    Record("up " + Pair(localX, localY) + " b" + std::to_string(button) + " c" + std::to_string(clickCount));
    if (onButtonUp) onButtonUp();
  }
  void OnMouseDrag(int32_t localX, int32_t localY) override { Record("drag " + Pair(localX, localY)); }
  void OnMouseWheel(int32_t delta) override { Record("wheel " + std::to_string(delta)); }
  // The point counts as visible unless a predicate is set and claims it.
  bool IsPointVisible(int32_t localX, int32_t localY) const override {
    return !transparentToMouse || !transparentToMouse(localX, localY);
  }

  std::string name;
  // A reference into the test's log: the log must outlive this widget.
  EventLog& log;
  Color fill = Color::White();
  int ticks = 0;
  int paints = 0;
  std::function<void()> onTick;
  std::function<void()> onButtonUp;
  std::function<void(Graphics&)> onPaint;
  std::function<bool(int32_t, int32_t)> transparentToMouse;

 private:
  static std::string Pair(int32_t a, int32_t b) { return std::to_string(a) + "," + std::to_string(b); }
  // Prefixes the widget name so entries from different probes can share one log.
  void Record(const std::string& event) { log.push_back(name + ":" + event); }
};

}  // namespace Quor::Testing
