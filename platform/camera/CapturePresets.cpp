#include "platform/camera/CapturePresets.h"

#include <cstdlib>

namespace platform::camera
{
namespace
{
const CapturePreset kPresets[kCapturePresetCount] = {
    {192, 144, "Low"}, {480, 360, "Medium"}, {640, 480, "640x480"}, {1280, 720, "1280x720"}, {1920, 1080, "1920x1080"},
};
} // namespace

const CapturePreset& GetCapturePreset(int index)
{
    return kPresets[index];
}

int ChooseCapturePreset(int requestedWidth, const std::function<bool(int presetIndex)>& accepts)
{
    int chosen = -1;
    for (int i = 0; i < kCapturePresetCount; ++i)
    {
        const bool closer = chosen < 0 || std::abs(kPresets[i].width - requestedWidth) <
                                              std::abs(kPresets[chosen].width - requestedWidth);
        if (closer && accepts(i))
            chosen = i;
    }
    return chosen;
}

} // namespace platform::camera
