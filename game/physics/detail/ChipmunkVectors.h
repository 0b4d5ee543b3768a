#pragma once

#include <chipmunk/chipmunk.h>

#include "framework/graphics/Vec2d.h"

// The layer speaks the framework's vectors; the library has its own of the same precision, so the
// conversion keeps every bit.
inline cpVect ToChipmunk(Quor::Vec2d v) { return cpv(v.x, v.y); }
inline Quor::Vec2d FromChipmunk(cpVect v) { return {v.x, v.y}; }
