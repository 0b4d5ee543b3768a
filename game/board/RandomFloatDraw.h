#pragma once

#include <functional>

// A float in 0 .. limit from the game's shared generator, so that seeded runs replay alike.
using RandomFloatDraw = std::function<float(float limit)>;
