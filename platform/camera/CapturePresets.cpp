/*
 * Keeps the capture presets in one fixed table and looks them up by index, by exact name or by
 * nearest width.
 */
#include "platform/camera/CapturePresets.h"

#include <cstdlib>

namespace platform::camera
{
namespace
{
const CapturePreset kPresets[kDefinedCapturePresetCount] = {
    {192, 144, "Low"},         {480, 360, "Medium"},  {640, 480, "640x480"},       {1280, 720, "1280x720"},
    {1920, 1080, "1920x1080"}, {352, 288, "352x288"}, {960, 540, "iFrame960x540"},
};
} // namespace

const CapturePreset& GetCapturePreset(int index)
{
    // Unchecked: the index must lie in 0 to 6, so a -1 from either search has to be caught first.
    return kPresets[index];
}

int FindCapturePreset(const std::string& name)
{
    for (int i = 0; i < kDefinedCapturePresetCount; ++i)
        if (name == kPresets[i].name)
            return i;
    return -1;
}

int ChooseCapturePreset(int requestedWidth, const std::function<bool(int presetIndex)>& accepts)
{
    int chosen = -1;
    for (int i = 0; i < kCapturePresetCount; ++i)
    {
        // For 500, width 480 (20 off) replaces 192 (308 off), and 640 (140 off) never reaches
        // accepts.
        const bool closer = chosen < 0 || std::abs(kPresets[i].width - requestedWidth) <
                                              std::abs(kPresets[chosen].width - requestedWidth);
        if (closer && accepts(i))
            chosen = i;
    }
    return chosen;
}

} // namespace platform::camera
