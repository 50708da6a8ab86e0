#pragma once

// The local cloud's image banner: a PNG it makes at start (a framed
// gradient with a bold stripe pattern, so a picture of the game shows where
// the banner lies and that it is the whole image), served as the creative
// of every banner ad.

#include <string>

namespace fakecloud
{

// A complete PNG file of width x height RGBA pixels.
std::string makeBannerPng(int width, int height);

} // namespace fakecloud
