#pragma once

// The local cloud's rewarded video: a short MPEG-4 movie in an AVI file,
// made at start with FFmpeg's encoder. Each frame is a dark field with a
// bright bar that grows from left to right as the video plays, so a
// picture of any moment shows how far it got.

#include <string>

namespace fakecloud
{

struct AdVideoShape
{
    int seconds = 6;
    int framesPerSecond = 10;
    int width = 160;
    int height = 90;
};

// Writes the movie to the path; false when the encoder or the file fails.
bool writeAdVideo(const std::string& path, const AdVideoShape& shape = AdVideoShape());

} // namespace fakecloud
