#pragma once

// Where the camera's live picture goes: a preview layer that the camera
// adds to the layer of the application's view controller, framed in points
// and turned with the device. The application's delegate answers for that
// view controller, for the interface's orientation and for the device
// orientations the interface may follow; without one, a null delegate has
// no view and allows every orientation. Nothing on this platform draws the
// preview: the layer holds what the view would show.
//
// Orientations: 1 portrait, 2 upside down, 3 landscape left, 4 landscape
// right; device orientations add 0 unknown, 5 face up and 6 face down.

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/ViewRect.h"

#include <atomic>
#include <memory>

namespace pf
{

class CameraPreviewLayer
{
public:
    // Main thread.
    const ViewRect& frame() const { return m_frame; }
    void setFrame(const ViewRect& frame) { m_frame = frame; }
    // Whether the picture is stretched to the frame.
    bool resizesToFrame() const { return m_resizesToFrame; }
    void setResizesToFrame(bool resize) { m_resizesToFrame = resize; }

    // The orientation of the picture (1-4); the camera queue sets it too.
    int videoOrientation() const { return m_videoOrientation.load(); }
    void setVideoOrientation(int orientation) { m_videoOrientation.store(orientation); }

private:
    ViewRect m_frame;
    bool m_resizesToFrame = false;
    std::atomic<int> m_videoOrientation{1};
};

// The view controller whose view's layer shows camera previews. Main thread.
class CameraViewController
{
public:
    // Adding a layer that is shown already brings it to the top.
    virtual void addPreviewLayer(const std::shared_ptr<CameraPreviewLayer>& layer) = 0;
    virtual void removePreviewLayer(const CameraPreviewLayer& layer) = 0;

protected:
    ~CameraViewController() = default;
};

// What the camera asks of the application's delegate. Main thread.
class CameraAppController
{
public:
    // Null when the application shows no preview.
    virtual CameraViewController* getViewController() = 0;
    virtual bool isAllowedDeviceOrientation(int deviceOrientation) = 0;
    // The interface's orientation now (1-4).
    virtual int statusBarOrientation() = 0;

protected:
    ~CameraAppController() = default;
};

// The application's delegate, not owned; null restores the null delegate.
void setCameraAppController(CameraAppController* controller);
CameraAppController& cameraAppController();

// The application calls or posts it with the new device orientation
// whenever the device turns.
extern const lang::event::Event<void(int)> DEVICE_ORIENTATION_CHANGED;

} // namespace pf
