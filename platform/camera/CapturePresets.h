#pragma once

// The capture session presets a camera can be asked for, smallest first,
// and the choice of one for a requested width.

#include <functional>

namespace platform::camera
{
struct CapturePreset
{
    int width;
    int height;
    const char* name;
};

constexpr int kCapturePresetCount = 5;
const CapturePreset& GetCapturePreset(int index);

// Index of the preset whose width is closest to the request (the first of
// equals) among those `accepts` allows; -1 when none is allowed.
int ChooseCapturePreset(int requestedWidth, const std::function<bool(int presetIndex)>& accepts);

} // namespace platform::camera
