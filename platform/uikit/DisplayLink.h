#pragma once

// Calls its action on every Nth refresh of a 60 Hz display.

#include <functional>

namespace platform::uikit
{

class DisplayLink
{
public:
    using Action = std::function<void()>;
    explicit DisplayLink(Action action) : m_Action(std::move(action)) {}

    // Refreshes per call, at least 1.
    void SetFrameInterval(int interval) { m_Interval = interval < 1 ? 1 : interval; }
    int GetFrameInterval() const { return m_Interval; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

    // One display refresh; true when the action ran.
    bool Refresh()
    {
        if (m_Paused || ++m_Refreshes < m_Interval)
            return false;
        m_Refreshes = 0;
        m_Action();
        return true;
    }

private:
    Action m_Action;
    int m_Interval = 1;
    int m_Refreshes = 0;
    bool m_Paused = false;
};

} // namespace platform::uikit
