#pragma once

// Values shared by the camera service and its listeners: capture sizes,
// devices and their positions, and the status codes a listener hears.

#include <cstdint>
#include <string>

namespace pf
{

struct Camera
{
    // A capture resolution in pixels.
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    // A video capture device, as listed by the platform.
    struct Device
    {
        int index = -1; // in the platform's device list
        std::string name;
        int position = 0; // a Position
    };

    // First argument of CameraListener::onCameraStatus.
    enum Status
    {
        STATUS_OK = 0,
        STATUS_ERROR = 1,
        STATUS_INPUT_FAILED = 2,
        STATUS_OUTPUT_FAILED = 3,
    };

    // Where a camera sits on the device.
    enum Position
    {
        POSITION_UNSPECIFIED = 0,
        POSITION_BACK = 1,
        POSITION_FRONT = 2,
    };
};

} // namespace pf
