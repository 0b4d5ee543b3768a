#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quor {

// What a widget tells about itself to the state dump and the scripts that drive it: the id its
// listener knows it by, the text it shows and the value it holds, each only where it has one.
struct WidgetFacts {
  std::optional<int32_t> id;
  std::optional<std::u16string> text;
  // A slider's or scrollbar's position, a check box's state (0 or 1), a list's selected line (-1: none).
  std::optional<double> value;
};

}  // namespace Quor
