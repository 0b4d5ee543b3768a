#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/app/ImageGetter.h"

// The effect frame sequences that are loaded once at start-up and shared by every board.
class CEffectFrames {
 public:
  struct Sequence {
    const char* name;     // what the effect code asks for
    const char* pattern;  // printf pattern of a frame's path, with its four-digit number
    int32_t first;
    int32_t last;
  };
  static const std::vector<Sequence>& Sequences();

  void Load(const ImageGetter& getImage);
  // The frames of a sequence in order (missing pictures left out); empty for an unknown name.
  const std::vector<Quor::DDImage*>& Get(const std::string& name) const;
  int32_t CountFrames() const;
  void Clear() { frames.clear(); }

 private:
  std::map<std::string, std::vector<Quor::DDImage*>> frames;
};

// The application's one set, which boards reach through their services.
extern CEffectFrames gEffectFrames;
