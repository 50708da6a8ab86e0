#pragma once

// The camera device list as scripts see it: every video capture device in
// platform order with a unique name, and the lookup of a device by name.

#include <string>
#include <vector>

namespace platform::camera
{
struct CameraDeviceRecord
{
    std::string name;
    int frontFacing = 0; // 1 for a front camera
};

// Names repeated by the platform get " 1", " 2", ... appended until unique.
void ListCameraDevices(std::vector<CameraDeviceRecord>& out);

// Index of the named device (empty: the first), or -1 with `error` set.
int FindCameraDevice(const std::string& name, std::string& error);

} // namespace platform::camera
