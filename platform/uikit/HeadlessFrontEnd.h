#pragma once

// No display: an off-screen OpenGL ES surface on EGL, a clock that advances
// by a fixed step per refresh, and a limit in refreshes after which the
// front end asks the application to quit.

#include "platform/uikit/Application.h"
#include "platform/uikit/InputScript.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string_view>

namespace platform::uikit
{

struct HeadlessOptions
{
    double fixedStep = 1.0 / 60.0;
    int refreshLimit = 0;               // 0: no limit
    int graceRefreshes = 120;           // refreshes after the quit request before the run loop ends anyway
    std::function<void()> limitReached; // asked once when the limit is reached
    float dpi = 326.0f;                 // the screen density the headless screen reports
    bool paced = false;                 // each refresh waits for its fixed step of the wall clock
    // Runs before each refresh advances the clock, e.g. to let work in
    // flight on other threads end first.
    std::function<void()> beforeAdvance = nullptr;
    // The input script's quit and screenshot entries, when their frame comes.
    std::function<void()> scriptedQuit = nullptr;
    std::function<void(const std::string& path)> scriptedScreenshot = nullptr;
};

class HeadlessFrontEnd : public FrontEnd
{
public:
    // SIGTERM and SIGINT end the run as the system's termination does (the
    // delegate hears WillTerminate, services store what they hold), as the
    // desktop's window layer does with them. A second signal ends the
    // process at once.
    explicit HeadlessFrontEnd(HeadlessOptions options);

    const char* Name() const override { return "headless"; }
    std::unique_ptr<GlSurface> CreateMainSurface(int width, int height, int apiVersion, std::string* error) override;
    // The EGL display's start and the main surface's context; drawAhead on
    // a context of its own once the display is up.
    void PrepareMainSurface(int width, int height, std::function<void()> drawAhead = {}) override;
    void PollEvents(std::vector<ApplicationEvent>& events) override;
    bool WaitForRefresh() override;
    double Now() const override { return m_Refreshes * m_Options.fixedStep; }
    float Dpi() const override { return m_Options.dpi; }

    // Events delivered before the given refresh (scripted focus changes, termination, keys).
    void ScheduleEvent(int refresh, ApplicationEvent event) { m_Scheduled.push_back({refresh, event}); }
    void ScheduleKey(int refresh, KeyEvent key) { m_ScheduledKeys.push_back({refresh, std::move(key)}); }
    void TakeKeyEvents(std::vector<KeyEvent>& events) override;
    int Refreshes() const { return m_Refreshes; }

    void DisplayLinkFired() override { ++m_Frames; }
    // Display-link frames run so far.
    int Frames() const { return m_Frames; }
    // Scripted input: an entry applies at the first poll after the frame
    // before its own has run (frame 1 at the first poll). An entry after an
    // awaited text counts its frame from the frame that text is printed on.
    void SetInputScript(std::vector<ScriptedInput> entries);
    void SetInputScript(InputScript script);
    // A line the log prints (from any thread): the next awaited text, when
    // the line holds it, is seen on the frame that runs now.
    void LogLinePrinted(std::string_view line);
    bool AwaitsLogLines() const { return !m_Awaited.empty(); }
    // The first awaited text the log has not printed, or null.
    const std::string* UnseenAwaitedText() const;
    void TakeTouchBatches(std::vector<TouchBatch>& batches) override;
    void StartTextInput() override { m_TextInputActive = true; }
    void StopTextInput() override { m_TextInputActive = false; }
    bool IsTextInputActive() const { return m_TextInputActive; }
    void TakeTextInput(std::vector<TextInputEvent>& events) override;
    GameControllerSource* GameControllers() override { return &m_Controllers; }
    std::vector<ScreenInfo> Screens() const override;
    void TakeScreenEvents(std::vector<ScreenEvent>& events) override;
    // An off-screen surface of the screen's size (a simulated second screen).
    std::unique_ptr<GlSurface> CreateScreenSurface(const ScreenInfo& screen, int apiVersion,
                                                   std::string* error) override;

private:
    class ScriptedControllers : public GameControllerSource
    {
    public:
        int Count() const override { return static_cast<int>(m_Connected.size()); }
        GameControllerState Sample(int index) override;
        std::vector<std::pair<std::uint64_t, GameControllerState>> m_Connected; // in connection order
        GameControllerState* Find(std::uint64_t number);
    };
    void Apply(const ScriptedInput& entry);
    void WaitForPace();
    std::chrono::steady_clock::time_point m_PaceStart;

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
    std::atomic<int> m_Frames{0};
    int m_MainWidth = 0;
    int m_MainHeight = 0;
    std::vector<ScriptedInput> m_Script; // by section, then by frame
    std::vector<std::size_t> m_SectionAt;  // each section's next entry
    std::vector<std::size_t> m_SectionEnd;
    std::vector<std::string> m_Awaited;
    mutable std::mutex m_SeenMutex;
    std::vector<int> m_SeenOn; // the frame each awaited text printed on, in order
    std::map<std::uint64_t, std::pair<float, float>> m_TouchesDown; // reported touches and their last place
    std::vector<TouchBatch> m_TouchBatches;
    std::vector<TextInputEvent> m_TextEvents;
    bool m_TextInputActive = false;
    ScriptedControllers m_Controllers;
    std::vector<ScreenInfo> m_ExternalScreens;
    std::vector<ScreenEvent> m_ScreenEvents;
};

} // namespace platform::uikit
