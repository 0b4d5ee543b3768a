#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/dialogs/DialogReplies.h"
#include "game/dialogs/FadingDialog.h"

// The credits from the title screen: the lines of the credits file roll slowly upwards inside the
// paper's window and come round again from the bottom; OK closes.
class CCreditsDialog : public CFadingDialog {
 public:
  static constexpr int32_t kOkButtonId = 1;
  static constexpr const char* kCreditsFile = "data/credits.txt";
  static constexpr const char* kBackground = "images/mainmenu/credits_menuparts/credits";
  static constexpr const char* kCloseReply = "close_credits";
  static constexpr float kLineHeight = 25.0f;
  // Where the lines start, in lines from the dialog's top, and how fast they rise, in lines a tick.
  static constexpr float kStartScroll = 21.8f;
  static constexpr float kScrollStep = 0.01f;
  // The window the lines show through, in the dialog's coordinates.
  static constexpr int32_t kWindowX = 172;
  static constexpr int32_t kWindowY = 17;
  static constexpr int32_t kWindowWidth = 480;
  static constexpr int32_t kWindowHeight = 505;

  // The lines of a credits file, UTF-16 or UTF-8 after a byte-order mark, UTF-16 without one; every
  // line break ends a line and a last line without one counts too. Nothing when there is no file.
  static std::vector<std::u16string> ReadLines(const std::string& path);

  CCreditsDialog(CBoardServices& boardServices, std::vector<std::u16string> creditLines, CReplySender replySender);

  float GetScroll() const { return scroll; }
  size_t CountLines() const { return lines.size(); }
  // The lines that reach into the window at the current scroll: [first, end).
  std::pair<size_t, size_t> VisibleLines() const;

 protected:
  void PaintContent(Quor::Graphics& g) override;
  void OnShown() override;
  void UpdateLive() override;
  void OnButton(int32_t buttonId) override;
  void OnClosed() override {}

 private:
  std::vector<std::u16string> lines;
  float scroll = kStartScroll;
  CReplySender reply;
  bool answered = false;
};
