#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

// What a dialog says to whoever opened it when it has closed ("to_map", "restart_level", ...).
using CReplySender = std::function<void(const std::string& reply)>;

// The opener's end of its dialogs' replies. A dialog lives in the application's widget tree and may
// outlast the screen that opened it, so it holds only a weak link here: a reply to a screen that is
// gone is dropped. The opener reads the reply in its own tick, never inside the dialog's.
class CDialogReplies {
 public:
  // The sender to hand to a dialog.
  CReplySender Sender() const {
    return [box = std::weak_ptr<std::string>(pending)](const std::string& reply) {
      if (const std::shared_ptr<std::string> open = box.lock()) *open = reply;
    };
  }
  // The reply received since the last call; empty when none came.
  std::string Take() { return std::exchange(*pending, std::string()); }

 private:
  std::shared_ptr<std::string> pending = std::make_shared<std::string>();
};
