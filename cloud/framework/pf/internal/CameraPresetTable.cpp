#include "cloud/framework/pf/internal/CameraPresetTable.h"

#include "platform/camera/CapturePresets.h"

#include <map>

namespace pf::internal
{

namespace
{

struct Offered
{
    const char* name; // the platform's preset name
    Camera::Size size;
};

// Offered where the platform defines them; 640x480 and 1280x720 always are.
const Offered kOffered[] = {
    {"352x288", {352, 288}},     {"640x480", {640, 480}},       {"1280x720", {1280, 720}},
    {"1920x1080", {1920, 1080}}, {"iFrame960x540", {960, 540}},
};

std::vector<CameraPresetEntry> makeTable()
{
    std::vector<CameraPresetEntry> table;
    for (const Offered& offered : kOffered)
    {
        const int preset = platform::camera::FindCapturePreset(offered.name);
        if (preset >= 0)
            table.push_back({preset, offered.size});
    }
    return table;
}

std::map<std::string, int> makeNames()
{
    std::map<std::string, int> names;
    for (const CameraPresetEntry& entry : cameraPresetTable())
        names[std::to_string(entry.size.width) + "x" + std::to_string(entry.size.height)] = entry.preset;
    return names;
}

} // namespace

const std::vector<CameraPresetEntry>& cameraPresetTable()
{
    static const std::vector<CameraPresetEntry> table = makeTable();
    return table;
}

int cameraPresetForResolution(const std::string& name)
{
    static const std::map<std::string, int> names = makeNames();
    const auto found = names.find(name);
    return found != names.end() ? found->second : -1;
}

} // namespace pf::internal
