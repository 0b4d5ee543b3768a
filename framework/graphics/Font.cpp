/*
 * Measures one character as a one-unit string through StringWidth.
 */
#include "framework/graphics/Font.h"

namespace Quor {

int32_t Font::CharWidth(char16_t ch) { return StringWidth(std::u16string_view(&ch, 1)); }

}  // namespace Quor
