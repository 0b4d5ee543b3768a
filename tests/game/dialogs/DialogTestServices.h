#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/graphics/DDImage.h"
#include "tests/framework/widgets/FixedFont.h"
#include "tests/game/screens/FakeBoardServices.h"

// The fake game with what dialogs show: texts by id, pictures for the paths a test makes exist (of a
// chosen size, and a record of every path asked for), and fixed-width fonts.
class DialogTestServices : public FakeBoardServices {
 public:
  Quor::DDImage* GetImage(const std::string& path) override {
    askedPictures.insert(path);
    const auto found = pictures.find(path);
    return found == pictures.end() ? nullptr : found->second.get();
  }
  CGameFonts Fonts() const override {
    CGameFonts fonts;
    fonts.dialogs = &font;
    fonts.tips = &font;
    fonts.simpleMed = &font;
    return fonts;
  }
  const std::u16string& GetText(int32_t id) const override {
    const auto found = texts.find(id);
    return found == texts.end() ? noText : found->second;
  }

  void AddPicture(const std::string& path, int32_t width = 8, int32_t height = 8) {
    auto picture = std::make_unique<Quor::DDImage>();
    picture->Create(width, height);
    pictures[path] = std::move(picture);
  }
  // The frames 1 .. count of an arrow, as the dialogs name them.
  void AddArrowFrames(const std::string& name, int32_t count) {
    for (int32_t frame = 1; frame <= count; ++frame) {
      char number[16];
      std::snprintf(number, sizeof number, "_%.4i", static_cast<int>(frame));
      AddPicture("images/mainmenu/arrows/" + name + "/" + name + number);
    }
  }
  int32_t CountSoundFile(const std::string& path) const {
    return static_cast<int32_t>(std::count(soundFiles.begin(), soundFiles.end(), path));
  }

  std::map<int32_t, std::u16string> texts;
  std::set<std::string> askedPictures;

 private:
  std::map<std::string, std::unique_ptr<Quor::DDImage>> pictures;
  mutable Quor::Testing::FixedFont font;
  std::u16string noText;
};
