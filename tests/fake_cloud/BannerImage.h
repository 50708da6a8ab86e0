#pragma once

// The local cloud's image banner, made at start (a framed gradient with a
// bold stripe pattern, so a picture of the game shows where the banner lies
// and that it is the whole image), served as the creative of every banner
// ad and as the social network's pictures. A JPEG: the game decodes it into
// a texture format devices draw as it is, where a PNG's needs converting,
// which the device warns of.

#include <string>

namespace fakecloud
{

// A complete baseline JPEG file of width x height RGB pixels, at the best
// quality with full colour resolution.
std::string makeBannerJpeg(int width, int height);

} // namespace fakecloud
