/*
 * Runs the application without a window: surfaces are offscreen GLES contexts, and input comes
 * from schedules and a script instead of devices. WaitForRefresh moves the refresh count on.
 * PollEvents then delivers what is due by the refresh or frame count, partly through Apply, into
 * queues that the Take methods empty, so it has to run before them. The script is cut into
 * sections, and a section after the first opens when LogLinePrinted has found its awaited text in
 * the log. The mutex guards only the awaited texts and the frames they were seen on; the
 * schedules, script positions and queues have no lock.
 */
#include "platform/uikit/HeadlessFrontEnd.h"

#include "platform/egl/GlesContext.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

namespace platform::uikit
{
namespace
{
// Owns its context, so the context lives exactly as long as the surface handed to the caller.
class OffscreenSurface : public GlSurface
{
public:
    explicit OffscreenSurface(std::unique_ptr<platform::egl::GlesContext> context) : m_Context(std::move(context)) {}
    int ApiVersion() const override { return m_Context->ApiVersion(); }
    int Width() const override { return m_Context->Width(); }
    int Height() const override { return m_Context->Height(); }
    bool MakeCurrent() override { return m_Context->MakeCurrent(); }
    bool IsCurrent() const override { return m_Context->IsCurrent(); }
    bool Present() override { return m_Context->Present(); }
    ProcAddressFunction ProcAddressLoader() const override { return &platform::egl::GetProcAddress; }

private:
    std::unique_ptr<platform::egl::GlesContext> m_Context;
};
} // namespace

void HeadlessFrontEnd::PrepareMainSurface(int width, int height, std::function<void()> drawAhead)
{
    // The highest API, which the main surface asks for unless the game's
    // settings (not read yet) forbid it.
    platform::egl::GlesContextOptions likely;
    likely.apiVersion = 3;
    likely.width = width;
    likely.height = height;
    platform::egl::PrepareDisplay(&likely, std::move(drawAhead));
}

std::unique_ptr<GlSurface> HeadlessFrontEnd::CreateMainSurface(int width, int height, int apiVersion,
                                                               std::string* error)
{
    platform::egl::GlesContextOptions options;
    options.apiVersion = apiVersion;
    options.width = width;
    options.height = height;
    std::unique_ptr<platform::egl::GlesContext> context = platform::egl::GlesContext::Create(options, error);
    if (context == nullptr)
        return nullptr;
    // The size comes from the context, not from the arguments, and only after success: Screens
    // reports what was really made, and a failed call leaves the former size standing.
    m_MainWidth = context->Width();
    m_MainHeight = context->Height();
    return std::make_unique<OffscreenSurface>(std::move(context));
}

std::unique_ptr<GlSurface> HeadlessFrontEnd::CreateScreenSurface(const ScreenInfo& screen, int apiVersion,
                                                                 std::string* error)
{
    // A size of zero or less is refused before a context is tried; the caller may pass no error
    // string.
    if (screen.width <= 0 || screen.height <= 0)
    {
        if (error != nullptr)
            *error = "the screen has no size";
        return nullptr;
    }
    platform::egl::GlesContextOptions options;
    options.apiVersion = apiVersion;
    options.width = screen.width;
    options.height = screen.height;
    std::unique_ptr<platform::egl::GlesContext> context = platform::egl::GlesContext::Create(options, error);
    if (context == nullptr)
        return nullptr;
    return std::make_unique<OffscreenSurface>(std::move(context));
}

namespace
{
// Set inside a signal handler and taken by PollEvents, hence atomic. It belongs to the process,
// not to one front end.
std::atomic<bool> g_TerminationAsked{false};

void HandleTermination(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Only the first signal asks: a run stuck before its next refresh never
// takes the request, so the second one ends the process as it would
// without the handler.
extern "C" void AskTermination(int)
{
    g_TerminationAsked = true;
    // Both signals return to their default, so a SIGINT after a SIGTERM ends the process too.
    HandleTermination(SIG_DFL);
}
} // namespace

HeadlessFrontEnd::HeadlessFrontEnd(HeadlessOptions options) : m_Options(std::move(options))
{
    // Constructing a front end arms the handler for the whole process, again if an earlier signal
    // had reset it.
    HandleTermination(&AskTermination);
}

namespace
{
// Moves the entries due by the refresh, in order, from the schedule to out.
template <class Entry, class Out, class Take>
void TakeDue(std::vector<Entry>& schedule, int refresh, Out& out, Take take)
{
    // The schedule need not be sorted, and overdue entries are taken as well: at refresh 5,
    // entries for 3, 9 and 5 give 3 and 5 and leave 9. After an erase the iterator already stands
    // on the next entry, so only the other branch advances it.
    for (auto it = schedule.begin(); it != schedule.end();)
    {
        if (it->refresh <= refresh)
        {
            out.push_back(take(*it));
            it = schedule.erase(it);
        }
        else
            ++it;
    }
}
} // namespace

void HeadlessFrontEnd::PollEvents(std::vector<ApplicationEvent>& events)
{
    // Reading and clearing in one step loses no signal that arrives in between.
    if (g_TerminationAsked.exchange(false))
        events.push_back(ApplicationEvent::kTerminate);
    TakeDue(m_Scheduled, m_Refreshes, events, [](ScheduledEvent& e) { return e.event; });
    TakeDue(m_ScheduledKeys, m_Refreshes, m_Keys, [](ScheduledKey& k) { return std::move(k.key); });
    std::vector<int> seenOn;
    {
        // Copied so that the lock is free again before Apply runs: its callbacks may log, and a
        // line reaching LogLinePrinted on this thread would lock the same mutex twice.
        std::lock_guard<std::mutex> lock(m_SeenMutex);
        seenOn = m_SeenOn;
    }
    // m_Frames counts finished frames, so this is the frame about to run; an entry for frame 1 is
    // applied before the first one.
    const int next = m_Frames + 1;
    for (std::size_t section = 0; section < m_SectionAt.size(); ++section)
    {
        // Section n needs n texts seen, and section 0 needs none. Texts are seen in order, so once
        // one section is closed the later ones are too.
        if (section > seenOn.size())
            break;
        // Frames of a later section count from the frame its text was seen on: seen on frame 40,
        // an entry for frame 5 is applied when frame 45 is next.
        const int base = section == 0 ? 0 : seenOn[section - 1];
        // A reference, so the position outlasts the call and no entry is applied twice. An earlier
        // section with entries left goes on beside the later ones.
        std::size_t& at = m_SectionAt[section];
        while (at < m_SectionEnd[section] && base + m_Script[at].frame <= next)
            Apply(m_Script[at++]);
    }
}

void HeadlessFrontEnd::SetInputScript(std::vector<ScriptedInput> entries)
{
    InputScript script;
    script.entries = std::move(entries);
    // With no awaited texts there is only section 0, so every entry must belong to it.
    for (ScriptedInput& entry : script.entries)
        entry.after = 0;
    SetInputScript(std::move(script));
}

void HeadlessFrontEnd::SetInputScript(InputScript script)
{
    // Ordered by section first, which the binary search below relies on. The sort is stable so
    // that entries of one frame keep their written order, such as a touch that begins and ends
    // there.
    std::stable_sort(script.entries.begin(), script.entries.end(), [](const ScriptedInput& a, const ScriptedInput& b) {
        return a.after != b.after ? a.after < b.after : a.frame < b.frame;
    });
    m_Script = std::move(script.entries);
    const std::size_t sections = script.awaited.size() + 1;
    m_SectionAt.resize(sections);
    m_SectionEnd.resize(sections);
    for (std::size_t section = 0; section < sections; ++section)
    {
        // Index of the first entry whose section is not below the given one, or the script's size
        // if there is none.
        const auto first = [&](int after) {
            return static_cast<std::size_t>(
                std::partition_point(m_Script.begin(), m_Script.end(),
                                     [after](const ScriptedInput& entry) { return entry.after < after; }) -
                m_Script.begin());
        };
        // Each section is the half-open range from its own first entry to the next section's.
        // Entries after 0, 0, 1 and 2 give 0 to 2, 2 to 3 and 3 to 4; a section without entries
        // starts where it ends.
        m_SectionAt[section] = first(static_cast<int>(section));
        m_SectionEnd[section] = first(static_cast<int>(section) + 1);
    }
    // Both lists change under one lock because LogLinePrinted uses the size of one as an index
    // into the other.
    std::lock_guard<std::mutex> lock(m_SeenMutex);
    m_Awaited = std::move(script.awaited);
    m_SeenOn.clear();
}

void HeadlessFrontEnd::LogLinePrinted(std::string_view line)
{
    std::lock_guard<std::mutex> lock(m_SeenMutex);
    // The frame running now: the display link counts a frame once it has run.
    const int frame = m_Frames + 1;
    std::size_t from = 0;
    // Texts are awaited strictly in order, and one line may satisfy several. The search resumes
    // behind the last match, so two awaited "ready" need the word twice: "ready ready" matches at
    // 0 and then at 6.
    while (m_SeenOn.size() < m_Awaited.size())
    {
        const std::size_t found = line.find(m_Awaited[m_SeenOn.size()], from);
        if (found == std::string_view::npos)
            break;
        from = found + m_Awaited[m_SeenOn.size()].size();
        m_SeenOn.push_back(frame);
    }
}

// The text awaited now, or null when none is left. The pointer leads into m_Awaited and is good
// only until the next SetInputScript.
const std::string* HeadlessFrontEnd::UnseenAwaitedText() const
{
    std::lock_guard<std::mutex> lock(m_SeenMutex);
    return m_SeenOn.size() < m_Awaited.size() ? &m_Awaited[m_SeenOn.size()] : nullptr;
}

void HeadlessFrontEnd::Apply(const ScriptedInput& entry)
{
    switch (entry.kind)
    {
    case ScriptedInput::kTouch:
    {
        TouchPoint point;
        point.id = entry.id;
        point.phase = entry.phase;
        point.x = entry.x;
        point.y = entry.y;
        // Looked up before the map takes the new place. A touch down at 10, 20 that moves to 15,
        // 20 reports 10, 20 as previous; one that begins, or whose id is unknown, reports its own
        // place.
        auto down = m_TouchesDown.find(entry.id);
        const bool known = down != m_TouchesDown.end();
        point.previousX = known && entry.phase != TouchPhase::kBegan ? down->second.first : entry.x;
        point.previousY = known && entry.phase != TouchPhase::kBegan ? down->second.second : entry.y;
        point.timestamp = Now();
        point.tapCount = entry.tapCount;
        m_TouchesDown[entry.id] = {entry.x, entry.y};
        TouchBatch batch;
        batch.changed.push_back(point);
        for (const auto& [id, place] : m_TouchesDown)
            batch.all.push_back(id);
        // Erased only after the batch has listed the touches, so an ended touch still appears in
        // its own last batch.
        if (entry.phase == TouchPhase::kEnded || entry.phase == TouchPhase::kCanceled)
            m_TouchesDown.erase(entry.id);
        m_TouchBatches.push_back(std::move(batch));
        break;
    }
    case ScriptedInput::kTouchLost:
        // Forgets the touch without a batch: nothing reports its end, and later batches no longer
        // list it.
        m_TouchesDown.erase(entry.id);
        break;
    case ScriptedInput::kKey:
        m_Keys.push_back({entry.name, entry.down});
        break;
    case ScriptedInput::kText:
        m_TextEvents.push_back(entry.text);
        break;
    case ScriptedInput::kControllerConnect:
        // Connecting a known id again changes nothing, which keeps one entry per id and its held
        // buttons.
        if (m_Controllers.Find(entry.id) == nullptr)
        {
            GameControllerState state;
            state.extended = entry.extended;
            m_Controllers.m_Connected.emplace_back(entry.id, state);
        }
        break;
    case ScriptedInput::kControllerDisconnect:
        std::erase_if(m_Controllers.m_Connected, [&](const auto& c) { return c.first == entry.id; });
        break;
    case ScriptedInput::kControllerButton:
        if (GameControllerState* c = m_Controllers.Find(entry.id))
        {
            // The pointers pair with the names below by index, so both lists must keep the same
            // order and length. An unknown name changes no button.
            bool* buttons[] = {&c->a,
                               &c->b,
                               &c->x,
                               &c->y,
                               &c->dpadUp,
                               &c->dpadDown,
                               &c->dpadLeft,
                               &c->dpadRight,
                               &c->leftShoulder,
                               &c->rightShoulder,
                               &c->leftTrigger,
                               &c->rightTrigger};
            const char* names[] = {"a",    "b",     "x",         "y",         "up",       "down",
                                   "left", "right", "lshoulder", "rshoulder", "ltrigger", "rtrigger"};
            for (int i = 0; i < 12; ++i)
                if (entry.name == names[i])
                    *buttons[i] = entry.down;
        }
        break;
    case ScriptedInput::kControllerAxis:
        if (GameControllerState* c = m_Controllers.Find(entry.id))
        {
            float* axis = entry.name == "leftx"    ? &c->leftX
                          : entry.name == "lefty"  ? &c->leftY
                          : entry.name == "rightx" ? &c->rightX
                                                   : &c->rightY;
            *axis = entry.value;
        }
        break;
    case ScriptedInput::kControllerPause:
        if (GameControllerState* c = m_Controllers.Find(entry.id))
            ++c->pausePresses;
        break;
    case ScriptedInput::kScreenConnect:
        // A screen with a known id is replaced and moves to the end; only the connection is told,
        // no disconnection before it.
        std::erase_if(m_ExternalScreens, [&](const ScreenInfo& s) { return s.id == entry.screen.id; });
        m_ExternalScreens.push_back(entry.screen);
        m_ScreenEvents.push_back({true, entry.screen});
        break;
    case ScriptedInput::kScreenDisconnect:
        // Told only if a screen was really removed, so disconnecting an unknown id stays silent.
        if (std::erase_if(m_ExternalScreens, [&](const ScreenInfo& s) { return s.id == entry.screen.id; }) > 0)
            m_ScreenEvents.push_back({false, entry.screen});
        break;
    case ScriptedInput::kQuit:
        if (m_Options.scriptedQuit)
            m_Options.scriptedQuit();
        break;
    case ScriptedInput::kScreenshot:
        if (m_Options.scriptedScreenshot)
            m_Options.scriptedScreenshot(entry.name);
        break;
    }
}

// The pointer leads into the vector, so it holds only until a controller connects or disconnects.
GameControllerState* HeadlessFrontEnd::ScriptedControllers::Find(std::uint64_t number)
{
    for (auto& [id, state] : m_Connected)
        if (id == number)
            return &state;
    return nullptr;
}

GameControllerState HeadlessFrontEnd::ScriptedControllers::Sample(int index)
{
    // The index is the place in connection order, not the id, and shifts down when an earlier
    // controller disconnects. Out of range gives a default state.
    if (index < 0 || index >= Count())
        return {};
    GameControllerState& state = m_Connected[static_cast<std::size_t>(index)].second;
    GameControllerState sample = state;
    // Presses are counted since the last sample and cleared after the copy, so each is reported
    // once; buttons and axes keep their values.
    state.pausePresses = 0;
    return sample;
}

void HeadlessFrontEnd::TakeTouchBatches(std::vector<TouchBatch>& batches)
{
    // Whatever the caller's vector held is dropped; the swap hands over the queue and leaves it
    // empty without copying.
    batches.clear();
    batches.swap(m_TouchBatches);
}

void HeadlessFrontEnd::TakeTextInput(std::vector<TextInputEvent>& events)
{
    events.clear();
    events.swap(m_TextEvents);
}

std::vector<ScreenInfo> HeadlessFrontEnd::Screens() const
{
    // The main screen comes first with id 1, then the scripted ones in connection order.
    std::vector<ScreenInfo> screens{{1, m_MainWidth, m_MainHeight, 1.0f}};
    screens.insert(screens.end(), m_ExternalScreens.begin(), m_ExternalScreens.end());
    return screens;
}

void HeadlessFrontEnd::TakeScreenEvents(std::vector<ScreenEvent>& events)
{
    events.clear();
    events.swap(m_ScreenEvents);
}

void HeadlessFrontEnd::TakeKeyEvents(std::vector<KeyEvent>& events)
{
    events.clear();
    events.swap(m_Keys);
}

// The clock stays fixed; only the wall time between refreshes is held to
// it. A run that falls behind catches up without waiting.
void HeadlessFrontEnd::WaitForPace()
{
    const auto now = std::chrono::steady_clock::now();
    // Relies on WaitForRefresh counting only after the wait: the first call sees 0 and starts the
    // clock.
    if (m_Refreshes == 0)
        m_PaceStart = now;
    // Reckoned from the start rather than from the last refresh, so late wake-ups do not add up:
    // with a step of 0.5, refresh 4 is due 2 seconds after the start.
    const auto due = m_PaceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(m_Refreshes * m_Options.fixedStep));
    if (due > now)
        std::this_thread::sleep_until(due);
}

bool HeadlessFrontEnd::WaitForRefresh()
{
    if (m_Options.paced)
        WaitForPace();
    // Runs before the count moves, so it still sees the refresh that is ending.
    if (m_Options.beforeAdvance)
        m_Options.beforeAdvance();
    ++m_Refreshes;
    const int limit = m_Options.refreshLimit;
    // A limit of zero or less means the run has none.
    if (limit <= 0)
        return true;
    // Equality makes this happen once. With a limit of 100 and 10 grace refreshes, call 101 tells
    // the limit, calls up to 110 return true and call 111 returns false.
    if (m_Refreshes == limit + 1 && m_Options.limitReached)
        m_Options.limitReached();
    // Widened so that the sum of limit and grace cannot overflow an int.
    return m_Refreshes <= static_cast<long long>(limit) + m_Options.graceRefreshes;
}

} // namespace platform::uikit
