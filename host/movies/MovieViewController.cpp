/*
 * Keeps track of the one movie controller on show and passes rotations on to the game view.
 * Present replaces whichever controller was shown before, and Dismiss clears the shared pointer
 * and then lets the engine run again through ViewDidDisappear.
 */
#include "host/movies/MovieViewController.h"

#include "engine/player/PlayerLoop.h"
#include "host/splash/SplashScreen.h"
#include "host/views/OrvexView.h"

namespace Orvex
{
namespace
{
bool g_Initialized = false;
OrvexVideoViewController* g_Presented = nullptr;
} // namespace

void OrvexVideoViewController::Initialize()
{
    g_Initialized = true;
}

bool OrvexVideoViewController::IsInitialized()
{
    return g_Initialized;
}

OrvexVideoViewController::OrvexVideoViewController(std::string contentURL) : m_ContentURL(std::move(contentURL))
{
}

// Only clears the shared pointer; the engine is resumed by Dismiss, not by destruction.
OrvexVideoViewController::~OrvexVideoViewController()
{
    if (g_Presented == this)
        g_Presented = nullptr;
}

void OrvexVideoViewController::WillRotateToInterfaceOrientation(int to)
{
    if (m_OrvexView != nullptr)
        m_OrvexView->WillRotateTo(ToScreenOrientation(to));
}

void OrvexVideoViewController::DidRotateFromInterfaceOrientation(int)
{
    if (m_OrvexView == nullptr)
        return;
    // The view is laid out again at its present surface size before it is told that the rotation
    // is over.
    m_OrvexView->LayoutSubviews(m_OrvexView->SurfaceWidth(), m_OrvexView->SurfaceHeight());
    m_OrvexView->DidRotate();
}

void OrvexVideoViewController::Present()
{
    if (g_Presented != nullptr && g_Presented != this)
        g_Presented->Dismiss();
    m_Presented = true;
    g_Presented = this;
}

void OrvexVideoViewController::Dismiss()
{
    // A repeated Dismiss stops here, so it cannot unpause the engine a second time.
    if (!m_Presented)
        return;
    m_Presented = false;
    if (g_Presented == this)
        g_Presented = nullptr;
    ViewDidDisappear();
}

void OrvexVideoViewController::ViewDidDisappear()
{
    SetApplicationPause(false);
}

OrvexVideoViewController* OrvexVideoViewController::Presented()
{
    return g_Presented;
}

} // namespace Orvex
