#pragma once

#include <memory>

#include "framework/graphics/MemoryImage.h"

// Off-screen picture the win dialog composes its statistics on.
extern std::unique_ptr<Quor::MemoryImage> gStatisticsCanvas;
