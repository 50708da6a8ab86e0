#pragma once

// A desktop window (SDL2) with an OpenGL ES context: focus gained and lost
// become activation and resignation, closing the window terminates, the
// display refreshes at 60 Hz.

#include "platform/uikit/Application.h"

struct SDL_Window;

namespace platform::uikit
{

class DesktopFrontEnd : public FrontEnd
{
public:
    DesktopFrontEnd() = default;
    ~DesktopFrontEnd() override;
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Starts SDL's video; false with the reason in error.
    bool Start(const char* title, std::string* error);
    const char* Name() const override { return "desktop"; }
    std::unique_ptr<GlSurface> CreateMainSurface(int width, int height, int apiVersion, std::string* error) override;
    void PollEvents(std::vector<ApplicationEvent>& events) override;
    void TakeKeyEvents(std::vector<KeyEvent>& events) override;
    bool WaitForRefresh() override;
    double Now() const override;

private:
    std::string m_Title;
    SDL_Window* m_Window = nullptr;
    bool m_Started = false;
    double m_NextRefresh = 0;
    std::vector<KeyEvent> m_Keys;
};

} // namespace platform::uikit
