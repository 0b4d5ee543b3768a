#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/LevelReader.h"
#include "game/data/XmlDocument.h"

namespace LevelTesting {

// Level files held in memory, read as the game reads them, with the carried values of one run.
class LevelFiles {
 public:
  void Add(const std::string& path, const std::string& xml) { files[path] = xml; }

  CXmlSource Source() const {
    return [this](const std::string& path) -> std::optional<CXmlElement> {
      const auto found = files.find(path);
      return found == files.end() ? std::nullopt : ParseXml(found->second);
    };
  }

  CLevelDefinition Read(const std::string& path, Difficulty difficulty = Difficulty::Normal) {
    warnings.clear();
    return ReadLevelDefinition(path, difficulty, Source(), carried, warnings);
  }

  // Reads `xml` as the normal-difficulty file of level 3.
  CLevelDefinition ReadLevel(const std::string& xml) {
    Add("data/levels/level_3.xml", xml);
    return Read("data/levels/level_3.xml");
  }

  bool Warned(const std::string& text) const {
    for (const std::string& warning : warnings) {
      if (warning.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string AllWarnings() const {
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    return all.empty() ? "no warnings" : all;
  }

  CCarriedLevelValues carried;
  std::vector<std::string> warnings;

 private:
  std::map<std::string, std::string> files;
};

}  // namespace LevelTesting
