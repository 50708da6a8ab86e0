#pragma once

// The application delegate's views: the main game view in its window, the
// root controller above it, the launch image's controller until the first
// game frame, and the orientation requests of the screen manager carried out
// by replacing the root controller.

#include "host/splash/SplashScreen.h"
#include "host/views/OrvexView.h"
#include "host/views/ViewControllers.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvex
{
class ViewHierarchy
{
public:
    struct Hooks
    {
        std::function<bool()> engineStarted;
        // Lets the graphics device finish its pending rendering.
        std::function<void()> finishRendering;
        std::function<RenderPluginDelegate*()> renderDelegate;
    };

    // The main view at the window's size (points) and scale.
    ViewHierarchy(float width, float height, float scale, Hooks hooks);
    ViewHierarchy(const ViewHierarchy&) = delete;
    ViewHierarchy& operator=(const ViewHierarchy&) = delete;
    ~ViewHierarchy();

    OrvexView& View() { return m_View; }
    OrvexWindow& Window() { return m_Window; }
    OrvexViewController* RootViewController() const { return m_Root.get(); }
    OrvexViewController* SplashController() const { return m_Splash.get(); }

    // The root controller over the view, then the launch image with the
    // activity indicator (style below 0: none) over everything.
    void CreateViewHierarchy(const std::string& applicationFolder, LaunchImageQuery splash, int indicatorStyle);
    void ReleaseViewHierarchy();
    // The root controller becomes the window's (the first game frame is ready).
    void ShowRootInWindow();

    // Automatic rotation, or the requested fixed orientation.
    std::unique_ptr<OrvexViewController> CreateRootViewController() const;
    std::unique_ptr<OrvexViewController> CreateAutorotatingOrvexViewController() const;
    // Null (with an error) for an orientation outside 1-4.
    std::unique_ptr<OrvexViewController> CreateOrvexViewControllerForOrientation(int orientation) const;
    void TransitionToViewController(std::unique_ptr<OrvexViewController> controller);

    // Every frame: carries out the screen manager's requested orientation.
    void CheckOrientationRequest();
    void OrientOrvex(int orientation);
    void OnForcedOrientation(int orientation);
    void UpdateOrientationFromController(const OrvexViewController& controller);

private:
    OrvexView m_View;
    OrvexWindow m_Window;
    Hooks m_Hooks;
    std::unique_ptr<OrvexViewController> m_Root;
    std::unique_ptr<OrvexViewController> m_Splash;
    bool m_AutoRotationMode = false;
};

} // namespace Orvex
