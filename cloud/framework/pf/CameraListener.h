#pragma once

// What the camera service tells its listener, always on the main thread
// (during lang::event::process): every captured frame and the capture
// state as a status code (Camera::Status) with a message. Listeners are
// never owned.

#include <string>
#include <vector>

namespace pf
{

class CameraListener
{
public:
    // A '420v' frame (see platform/camera/FrameFormats.h): the Y plane, then
    // the interleaved CbCr plane, `size` bytes in all. Valid only during the
    // call.
    virtual void onCameraFrame(unsigned char* data, int size, int width, int height) = 0;
    // `message` is UTF-8.
    virtual void onCameraStatus(int status, const std::string& message) = 0;

    // For the listener's own use; the camera never touches it.
    std::vector<unsigned char> buffer;

protected:
    ~CameraListener() = default;
};

} // namespace pf
