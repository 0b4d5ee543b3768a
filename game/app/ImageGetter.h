#pragma once

#include <functional>
#include <string>

namespace Quor {
class DDImage;
}  // namespace Quor

// Finds a picture by path without extension (the application's image cache); null when missing.
using ImageGetter = std::function<Quor::DDImage*(const std::string& path)>;
