#pragma once

// Screenshots of the main display: a request (a file path and a super-size
// factor, clamped to 0..16) is recorded and taken when the main display
// presents its next frame, right after the frame is resolved, so the picture
// is what is about to be shown. A factor of 2 or more captures the frame n x n
// times and interleaves the passes into an n-times larger image; the PNG is
// encoded and written on a background thread, one file at a time. Scripts'
// requests (Application.CaptureScreenshot) reach it through the engine's
// pending screenshot.
// The main display renders each pass again (SuperSizePasses.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
inline constexpr int kMaxSuperSize = 16;
// The longest side of a screenshot, the surface's times its factor: a larger
// one asks for more memory than a device has (8192 x 8192 at 16 is 64 GiB).
inline constexpr int kMaxScreenshotSide = 8192;

// Records the request: every request made before the next capture is
// written from that frame; a path asked again takes the newer factor.
void RequestScreenshotAtPath(const std::string& path, int superSize);
// A file name inside the user-file folder of the data home.
void RequestScreenshot(const std::string& fileName, int superSize);
bool IsScreenshotRequested();

// What a capture reads: the window rectangle and a read of it into RGBA
// rows, bottom row first (as OpenGL reads); renderPass, when set, renders
// the frame again for pass (row offset, column offset) of a factor-n
// capture, between beginPasses and endPasses.
struct ScreenshotSource
{
    int x = 0, y = 0, width = 0, height = 0;
    std::function<bool(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba)> read;
    std::function<void(int factor)> beginPasses;
    std::function<void(int row, int column, int factor)> renderPass;
    std::function<void()> endPasses;
};
// Takes the pending requests, each factor captured once; false (with
// "Failed to capture screen shot" reported) when a read failed, in which
// case no file of that factor is written (the others are).
bool CaptureRequestedScreenshot(const ScreenshotSource& source);

// Copies pass (row i, column j) into an n-times larger image, both bottom row first.
void InterleaveSuperSizePass(const std::vector<std::uint8_t>& pass, int width, int height, int row, int column,
                             int factor, std::vector<std::uint8_t>& image);

// Waits until the files being written are complete.
void WaitForScreenshotWriter();

} // namespace Orvex
