#pragma once

#include <string>
#include <vector>

#include "game/app/ImageGetter.h"

// One picture of the start or win banner and the horizontal room it takes.
struct CBannerImage {
  std::string name;
  float width = 0;
  Quor::DDImage* image = nullptr;
};

inline constexpr float kDefaultBannerPosY = 150.0f;

// The letters of the start and win banners, in order, and the height their line settles at.
struct CBanners {
  std::vector<CBannerImage> win;
  std::vector<CBannerImage> start;
  float posY = kDefaultBannerPosY;
};

// The application's one set, which boards reach through their services.
extern CBanners gBanners;

// Fills one banner list; "pos_y" of the root, when present, becomes `posY`, so the last file read
// places both banners.
void LoadBanner(const std::string& path, const ImageGetter& getImage, std::vector<CBannerImage>& banner,
                float& posY);
