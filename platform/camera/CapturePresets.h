#pragma once

// The capture session presets this platform defines and the choice of one
// for a requested width. The first kCapturePresetCount are the general
// presets, smallest first, that a requested width chooses among; the ones
// after them are fixed-size presets asked for only by name.

#include <functional>
#include <string>

namespace platform::camera
{
struct CapturePreset
{
    int width;
    int height;
    const char* name;
};

constexpr int kCapturePresetCount = 5;
constexpr int kDefinedCapturePresetCount = 7;
const CapturePreset& GetCapturePreset(int index);

// Index of the preset of that name, or -1 when the platform defines none.
int FindCapturePreset(const std::string& name);

// Index of the preset whose width is closest to the request (the first of
// equals) among those `accepts` allows; -1 when none is allowed.
int ChooseCapturePreset(int requestedWidth, const std::function<bool(int presetIndex)>& accepts);

} // namespace platform::camera
