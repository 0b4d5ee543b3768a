#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelDefinition.h"
#include "game/data/XmlElement.h"

// The player's difficulty picks the level file an adventure level is read from.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

// The file a level path is read from on that difficulty: the final ".xml" becomes "_easy.xml" or
// "_hard.xml"; normal keeps the path.
std::string LevelVariantPath(const std::string& levelPath, Difficulty difficulty);
// The text after the last '_' of the path's file name, without ".xml".
std::string LevelNumberText(std::string_view levelPath);

// Gives the document at a path, or nothing when it is missing or not well-formed.
using CXmlSource = std::function<std::optional<CXmlElement>(const std::string& path)>;

// Builds the level a board is created with. "board_size" and "survive" come from the file at
// `levelPath`. An adventure level then takes its keys from its difficulty variant only (a missing
// variant leaves every default; the base file is not read instead); a survival board takes its
// background, music, bonus slots and locked bricks from the base file and loads its first step.
// Keys absent from the files leave the board's defaults, and for the carried values what the run set
// last. Every value clamped or ignored is reported in `warnings`.
CLevelDefinition ReadLevelDefinition(const std::string& levelPath, Difficulty difficulty,
                                     const CXmlSource& source, CCarriedLevelValues& carried,
                                     std::vector<std::string>& warnings);
// The same with the files on disk.
CLevelDefinition LoadLevelDefinition(const std::string& levelPath, Difficulty difficulty,
                                     CCarriedLevelValues& carried, std::vector<std::string>& warnings);

// Moves a survival board on to its next step: the step number goes up by one and the step of that
// number, when the file has one, changes what it names. Returns that step, or null.
const CSurvivalStep* LoadNextSurvivalStep(CLevelDefinition& level, CCarriedLevelValues& carried);
