#include "cloud/framework/pf/CameraPreview.h"

namespace pf
{

namespace
{

class NullCameraAppController final : public CameraAppController
{
public:
    CameraViewController* getViewController() override { return nullptr; }
    bool isAllowedDeviceOrientation(int) override { return true; }
    int statusBarOrientation() override { return 1; }
};

NullCameraAppController g_nullAppController;
CameraAppController* g_appController = nullptr;

} // namespace

const lang::event::Event<void(int)> DEVICE_ORIENTATION_CHANGED;

void setCameraAppController(CameraAppController* controller)
{
    g_appController = controller;
}

CameraAppController& cameraAppController()
{
    return g_appController ? *g_appController : g_nullAppController;
}

} // namespace pf
