/*
 * Holds the single global statistics image, which stays null until something assigns it.
 */
#include "game/app/StatisticsCanvas.h"

std::unique_ptr<Quor::MemoryImage> gStatisticsCanvas;
