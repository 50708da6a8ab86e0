#pragma once

// No display: an off-screen OpenGL ES surface on EGL, a clock that advances
// by a fixed step per refresh, and a limit in refreshes after which the
// front end asks the application to quit.

#include "platform/uikit/Application.h"

namespace platform::uikit
{

struct HeadlessOptions
{
    double fixedStep = 1.0 / 60.0;
    int refreshLimit = 0;               // 0: no limit
    int graceRefreshes = 120;           // refreshes after the quit request before the run loop ends anyway
    std::function<void()> limitReached; // asked once when the limit is reached
};

class HeadlessFrontEnd : public FrontEnd
{
public:
    explicit HeadlessFrontEnd(HeadlessOptions options) : m_Options(std::move(options)) {}

    const char* Name() const override { return "headless"; }
    std::unique_ptr<GlSurface> CreateMainSurface(int width, int height, int apiVersion, std::string* error) override;
    void PollEvents(std::vector<ApplicationEvent>& events) override;
    bool WaitForRefresh() override;
    double Now() const override { return m_Refreshes * m_Options.fixedStep; }

    // Events delivered before the given refresh (scripted focus changes, termination, keys).
    void ScheduleEvent(int refresh, ApplicationEvent event) { m_Scheduled.push_back({refresh, event}); }
    void ScheduleKey(int refresh, KeyEvent key) { m_ScheduledKeys.push_back({refresh, std::move(key)}); }
    void TakeKeyEvents(std::vector<KeyEvent>& events) override;
    int Refreshes() const { return m_Refreshes; }

private:
    struct ScheduledEvent
    {
        int refresh;
        ApplicationEvent event;
    };
    HeadlessOptions m_Options;
    struct ScheduledKey
    {
        int refresh;
        KeyEvent key;
    };
    std::vector<ScheduledEvent> m_Scheduled;
    std::vector<ScheduledKey> m_ScheduledKeys;
    std::vector<KeyEvent> m_Keys;
    int m_Refreshes = 0;
};

} // namespace platform::uikit
