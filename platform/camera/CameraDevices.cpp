/*
 * Builds the uniquely named device list from the current provider and looks names up in it. The
 * list is rebuilt on each lookup, so an index is good only while the provider reports the same
 * devices.
 */
#include "platform/camera/CameraDevices.h"

#include "platform/camera/CameraProvider.h"

namespace platform::camera
{
namespace
{
bool IsListed(const std::vector<CameraDeviceRecord>& list, const std::string& name)
{
    for (const CameraDeviceRecord& record : list)
        if (record.name == name)
            return true;
    return false;
}
} // namespace

void ListCameraDevices(std::vector<CameraDeviceRecord>& out)
{
    out.clear();
    for (const CameraDeviceInfo& device : GetCameraProvider().Devices())
    {
        // Each attempt appends its number to the name built so far.
        std::string name = device.name;
        // Three devices named "Cam" become "Cam", "Cam 1" and "Cam 1 2", since the third finds
        // both earlier names taken.
        for (int attempt = 1; IsListed(out, name); ++attempt)
            name += " " + std::to_string(attempt);
        out.push_back({name, device.frontFacing ? 1 : 0});
    }
}

int FindCameraDevice(const std::string& name, std::string& error)
{
    std::vector<CameraDeviceRecord> devices;
    ListCameraDevices(devices);
    if (!name.empty())
    {
        // One record is made per device, in order, so this position is also the provider's device
        // index.
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return static_cast<int>(i);
        error = "Cannot find webcam device " + name + ".";
        return -1;
    }
    if (!devices.empty())
        return 0;
    error = "No available webcams are found. Either there is no webcam connected, or they are all in use by other "
            "applications (like Skype).";
    return -1;
}

} // namespace platform::camera
