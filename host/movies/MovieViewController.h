#pragma once

// The controller a full-screen movie is presented in: it rotates like the
// game (the root controllers' rules), tells the game view about rotations,
// and when it goes away the engine leaves its paused state. At most one is
// presented at a time, over the root controller.

#include "host/views/ViewControllers.h"

#include <string>

namespace Orvex
{
class OrvexView;

class OrvexVideoViewController
{
public:
    // Once per process: the movie controller takes the root controllers'
    // autorotation answers.
    static void Initialize();
    static bool IsInitialized();

    explicit OrvexVideoViewController(std::string contentURL);
    ~OrvexVideoViewController();
    OrvexVideoViewController(const OrvexVideoViewController&) = delete;
    OrvexVideoViewController& operator=(const OrvexVideoViewController&) = delete;

    const std::string& ContentURL() const { return m_ContentURL; }
    int SupportedInterfaceOrientations() const { return RootSupportedInterfaceOrientations(); }
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const
    {
        return RootShouldAutorotateToInterfaceOrientation(orientation);
    }
    bool ShouldAutorotate() const { return true; }

    // The game view rotations are reported to (not owned; may be null).
    void SetOrvexView(OrvexView* view) { m_OrvexView = view; }
    void WillRotateToInterfaceOrientation(int to);
    void DidRotateFromInterfaceOrientation(int from);

    // Shown over the root controller / taken away again; taking it away
    // calls ViewDidDisappear.
    void Present();
    void Dismiss();
    bool IsPresented() const { return m_Presented; }
    // The engine runs again.
    void ViewDidDisappear();

    // The presented controller, or null.
    static OrvexVideoViewController* Presented();

private:
    std::string m_ContentURL;
    OrvexView* m_OrvexView = nullptr;
    bool m_Presented = false;
};

} // namespace Orvex
