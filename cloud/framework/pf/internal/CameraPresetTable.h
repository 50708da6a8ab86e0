#pragma once

// The capture presets the camera service offers, made once per process:
// each with its size, in the order they are offered (not by size), those
// the platform does not define left out; and the resolution names
// ("640x480") that select them.

#include "cloud/framework/pf/Camera.h"

#include <string>
#include <vector>

namespace pf::internal
{

struct CameraPresetEntry
{
    int preset = -1; // index in platform/camera's presets
    Camera::Size size;
};

const std::vector<CameraPresetEntry>& cameraPresetTable();

// The preset that a "%dx%d" resolution name selects; -1 for any other text.
int cameraPresetForResolution(const std::string& name);

} // namespace pf::internal
