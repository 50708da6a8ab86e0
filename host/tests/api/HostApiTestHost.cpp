// Runs the NUnit tests of the script API whose native side is the host's
// (input and touches, device facts, the keyboard, notifications, the social
// platform) inside the engine's script host, with the host module started
// over a small player: an input manager, a time manager and the frame loop
// on a clock the tests drive. Probes feed the platform's side: touch and
// key events, typed text, received notifications, the game center's store
// in the data home.

#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/ScreenManager.h"
#include "engine/player/TimeManager.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/textures/TexturesModule.h"
#include "host/display/DisplayManager.h"
#include "host/gamecenter/GameCenter.h"
#include "host/input/TouchInput.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/notifications/Notifications.h"
#include "host/start/HostModule.h"
#include "platform/foundation/DataHome.h"
#include "platform/notifications/LocalNotificationScheduler.h"
#include "platform/uikit/InputEvents.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/hostinput/ScriptedTouchInput.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/scripthost/EngineScriptHost.h"

#include <mono/metadata/mono-config.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

// Null whenever no capture is running. LogStart fills it and LogStop empties it, so messages can
// be read only between those two calls.
std::unique_ptr<ConsoleCapture> s_Capture;

// --- Log capture.

void LogStart()
{
    // A second start without a stop replaces the running capture, and the text collected so far
    // goes with it.
    s_Capture = std::make_unique<ConsoleCapture>(LogEntries::kCollect);
}
void LogStop()
{
    s_Capture.reset();
}
MonoString* LogText()
{
    // Every message ends with a newline, so entries "a" and "b" come back as two lines. With no
    // capture the text stays empty, which a test cannot tell from a capture that collected
    // nothing.
    std::string text;
    if (s_Capture != nullptr)
        for (const auto& entry : s_Capture->Entries())
            text += entry.message + "\n";
    return CreateScriptingStringFromStdString(text);
}

// --- The frame loop.

double s_Clock = 1000.0;
// MakeSmallPlayer installs this as the engine's time source. The value stands still between the
// steps of LoopRunFrames, so every reading within one frame gives the same time.
double TestClock()
{
    return s_Clock;
}
void LoopRunFrames(std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        // The clock moves before the loop runs, so the frame already sees its 0.02 seconds as
        // passed. Five frames advance it by 0.1, and a count of zero or less runs nothing.
        s_Clock += 0.02;
        PlayerLoop();
    }
}

// --- Keys, axes and the mouse.

void InputSetKey(std::int32_t code, MonoBoolean down)
{
    // MonoBoolean is an integer type, so any non-zero value counts as down.
    GetInputManager()->SetKeyState(code, down != 0);
}
void InputNextFrame()
{
    // Steps the input manager alone: neither the player loop runs nor the test clock moves.
    GetInputManager()->NextFrame();
}
// Two axes of one name whose values the test chooses.
void InputSetTwinAxes(MonoString* name, float first, float second)
{
    // This is the manager's own list, not a copy. Clearing it drops every axis it held, and the
    // two made here stay until something replaces them.
    std::vector<InputAxis>& axes = GetInputManager()->GetAxes();
    axes.clear();
    for (float value : {first, second})
    {
        InputAxis axis;
        axis.name = ScriptingStringToStdString(name);
        axis.type = InputAxis::kJoystickAxis;
        axis.value = value;
        axis.rawValue = value;
        axes.push_back(axis);
    }
}
void InputSetMousePosition(float x, float y)
{
    GetInputManager()->SetMousePosition(InputVector2{x, y});
}

// --- Touches, as the platform's callbacks deliver them between frames.

TouchView s_MainView{320, 240, 0, 0, true};
// Events queued by TouchEvent since the last TouchFrame, in the order the test sent them.
std::vector<TouchEventRecord> s_PendingTouches;
// Touches whose latest event was neither an end nor a cancel. A finger that rests without sending
// events must still be reported in each frame, and a set keeps repeated moves from listing it
// twice.
std::set<std::uint64_t> s_LiveTouches;
// Advanced only by TouchFrame and independent of s_Clock, so all events queued between two touch
// frames carry the same timestamp.
double s_TouchTime = 0;

// Only queues the event; the touch slots learn of it at the next TouchFrame. The id plays the part
// of the platform's touch identity, so a test has to keep the same one from a touch's beginning to
// its end.
void TouchEvent(std::int32_t id, std::int32_t phase, float x, float y, float previousX, float previousY)
{
    TouchEventRecord record;
    record.touch = static_cast<std::uint64_t>(id);
    record.view = &s_MainView;
    // The number is cast unchecked, so the script side has to use the values of TouchPhase.
    record.phase = static_cast<TouchPhase>(phase);
    record.x = x;
    record.y = y;
    record.previousX = previousX;
    record.previousY = previousY;
    record.timestamp = s_TouchTime;
    s_PendingTouches.push_back(record);
    // A finished touch leaves the live set at once while its record still waits in the queue. A
    // touch that begins and ends before one TouchFrame therefore delivers two records and no live
    // id.
    if (phase == kTouchEnded || phase == kTouchCanceled)
        s_LiveTouches.erase(record.touch);
    else
        s_LiveTouches.insert(record.touch);
}
// The callback with this frame's events, then the frame's phase resolution.
void TouchFrame()
{
    // The queued records already have their stamps: events before the first call carry 0, those
    // before the second carry 0.02.
    s_TouchTime += 0.02;
    // The update takes a pointer and a count, which a set cannot give, so the ids are copied into
    // contiguous storage.
    const std::vector<std::uint64_t> live(s_LiveTouches.begin(), s_LiveTouches.end());
    UpdateTouchSlots(s_PendingTouches.data(), static_cast<int>(s_PendingTouches.size()), live.data(),
                     static_cast<int>(live.size()));
    // Without this the next frame would deliver the same events again.
    s_PendingTouches.clear();
    ResolveTouchPhases();
}

// The headless front end's scripted input, a quarter second apart per
// frame, delivered as the application controller delivers it.
engine_test::ScriptedTouchInput s_ScriptedTouches;

MonoString* TouchScriptStart(MonoString* script)
{
    return CreateScriptingStringFromStdString(s_ScriptedTouches.Start(ScriptingStringToStdString(script), 0.25));
}
void TouchScriptFrame()
{
    // Goes around s_PendingTouches and s_LiveTouches, so touches from a script are not tracked
    // together with those of TouchEvent.
    s_ScriptedTouches.DeliverFrame(s_MainView);
}

// --- The keyboard's text input.

void KeyboardInput(std::int32_t kind, MonoString* text)
{
    platform::uikit::TextInputEvent event;
    // Another unchecked cast: the script side has to number the kinds as the enum does.
    event.kind = static_cast<platform::uikit::TextInputEvent::Kind>(kind);
    event.text = ScriptingStringToStdString(text);
    KeyboardDelegate::Instance().HandleTextInput(event);
}
std::int32_t KeyboardShownType()
{
    return KeyboardDelegate::Instance().KeyboardType();
}
MonoString* KeyboardShownPlaceholder()
{
    return CreateScriptingStringFromStdString(KeyboardDelegate::Instance().Placeholder());
}

// --- Notifications.

std::int32_t NotificationScheduledCount()
{
    return static_cast<std::int32_t>(platform::LocalNotificationScheduler::Shared().Scheduled().size());
}
MonoString* NotificationScheduledBody(std::int32_t index)
{
    const auto& scheduled = platform::LocalNotificationScheduler::Shared().Scheduled();
    // An index out of range throws instead of reading past the list; -1 turns into a huge size_t
    // and is caught the same way. The marker returned below keeps a missing body apart from an
    // empty one.
    const auto& body = scheduled.at(static_cast<size_t>(index)).alertBody;
    return CreateScriptingStringFromStdString(body ? *body : std::string("(none)"));
}
double NotificationScheduledFireDate(std::int32_t index)
{
    return platform::LocalNotificationScheduler::Shared().Scheduled().at(static_cast<size_t>(index)).fireDate;
}
std::int32_t NotificationScheduledBadge(std::int32_t index)
{
    return platform::LocalNotificationScheduler::Shared().Scheduled().at(static_cast<size_t>(index)).badgeNumber;
}
// A notification the application received, with a user info of a text, a number and a list.
void NotificationReceive(MonoString* body)
{
    platform::LocalNotification notification;
    notification.alertBody = ScriptingStringToStdString(body);
    notification.userInfo = platform::MakeDictionary(
        {{"track", platform::MakeText("oval")},
         {"laps", platform::MakeInt32(3)},
         {"riders", platform::MakeArray({platform::MakeText("ada"), platform::MakeText("bo")})}});
    AppendReceivedLocalNotification(notification);
}

// --- Device.

MonoString* DeviceStoredIdentifier()
{
    // Reads the file itself, so a test can compare what was stored with what the script API
    // reports. Only the first line counts, and a missing file gives an empty string.
    std::ifstream in(platform::DataHome() / "device-identifier");
    std::string line;
    std::getline(in, line);
    return CreateScriptingStringFromStdString(line);
}

// --- The game center's store and state.

std::filesystem::path GameCenterFile()
{
    // Worked out on each call, because the data home is set up only once main runs.
    return platform::DataHome() / "GameCenter" / "GameCenter.json";
}
void SocialWriteStore(MonoString* text)
{
    // Opening an output stream does not create folders, so the parent is made first; a folder that
    // already exists is no error.
    std::filesystem::create_directories(GameCenterFile().parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a later restart or read opens it.
    std::ofstream(GameCenterFile(), std::ios::trunc) << ScriptingStringToStdString(text);
}
MonoString* SocialReadStore()
{
    // A missing store reads as empty text, the same as an empty file.
    std::ifstream in(GameCenterFile());
    std::stringstream text;
    text << in.rdbuf();
    return CreateScriptingStringFromStdString(text.str());
}
// A player restart: the store is read again and nobody is signed in; without
// a game center on the device when not available.
void SocialRestart(MonoBoolean available)
{
    // Callbacks still queued from before the restart are dropped first, so none of them reaches
    // the player that starts afresh.
    ClearGameCenterCallbacks();
    ResetGameCenterGlue();
    if (available)
        OpenGameCenterStore(GameCenterFile());
    else
        SetGameCenterService(nullptr);
}
std::int32_t SocialQueued()
{
    return GetQueuedGameCenterCallbackCount();
}

// --- Screens as the platform reports them, without surfaces of their own.

void DisplaysStart(std::int32_t screenCount)
{
    // Ids count from 1 and sizes shrink by whole-number division: three screens are 640x480,
    // 320x240 and 213x160.
    std::vector<platform::uikit::ScreenInfo> screens;
    for (std::int32_t i = 0; i < screenCount; ++i)
        screens.push_back({1 + i, 640 / (1 + i), 480 / (1 + i), 1.0f});
    DisplayManager::Initialize(screens);
}
void DisplaysStop()
{
    DisplayManager::Destroy();
}
// Needs the manager that DisplaysStart creates and DisplaysStop destroys. After DisplaysStart(2)
// the ids 1 and 2 are taken, so a further screen needs another one.
void DisplayConnect(std::int32_t id, std::int32_t width, std::int32_t height)
{
    DisplayManager::Instance()->ScreenDidConnect({id, width, height, 1.0f});
}
void DisplayDisconnect(std::int32_t id)
{
    DisplayManager::Instance()->ScreenDidDisconnect(id);
}

struct Probe
{
    const char* name;
    // The cast to a plain pointer loses the signature, so nothing checks that the script
    // declaration has matching parameters and return type.
    const void* function;
};

// Adjacent literals join into one name: "HostProbe" with LogStart gives
// OrvexEngine.Tests.HostProbe::LogStart. Renaming a function here therefore requires the same
// rename in the script class.
#define ORVEX_PROBE(cls, fn)                                                                                           \
    Probe                                                                                                              \
    {                                                                                                                  \
        "OrvexEngine.Tests." cls "::" #fn, reinterpret_cast<const void*>(&fn)                                          \
    }

// A new probe has to be entered here as well, or the script's call to it fails as a missing
// method.
const Probe kProbes[] = {
    ORVEX_PROBE("HostProbe", LogStart),
    ORVEX_PROBE("HostProbe", LogStop),
    ORVEX_PROBE("HostProbe", LogText),
    ORVEX_PROBE("HostProbe", LoopRunFrames),
    ORVEX_PROBE("HostProbe", InputSetKey),
    ORVEX_PROBE("HostProbe", InputNextFrame),
    ORVEX_PROBE("HostProbe", InputSetTwinAxes),
    ORVEX_PROBE("HostProbe", InputSetMousePosition),
    ORVEX_PROBE("HostProbe", TouchEvent),
    ORVEX_PROBE("HostProbe", TouchFrame),
    ORVEX_PROBE("HostProbe", TouchScriptStart),
    ORVEX_PROBE("HostProbe", TouchScriptFrame),
    ORVEX_PROBE("HostProbe", KeyboardInput),
    ORVEX_PROBE("HostProbe", KeyboardShownType),
    ORVEX_PROBE("HostProbe", KeyboardShownPlaceholder),
    ORVEX_PROBE("HostProbe", NotificationScheduledCount),
    ORVEX_PROBE("HostProbe", NotificationScheduledBody),
    ORVEX_PROBE("HostProbe", NotificationScheduledFireDate),
    ORVEX_PROBE("HostProbe", NotificationScheduledBadge),
    ORVEX_PROBE("HostProbe", NotificationReceive),
    ORVEX_PROBE("HostProbe", DeviceStoredIdentifier),
    ORVEX_PROBE("HostProbe", SocialWriteStore),
    ORVEX_PROBE("HostProbe", SocialReadStore),
    ORVEX_PROBE("HostProbe", SocialRestart),
    ORVEX_PROBE("HostProbe", SocialQueued),
    ORVEX_PROBE("HostProbe", DisplaysStart),
    ORVEX_PROBE("HostProbe", DisplaysStop),
    ORVEX_PROBE("HostProbe", DisplayConnect),
    ORVEX_PROBE("HostProbe", DisplayDisconnect),
};

void MakeSmallPlayer()
{
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    // The test clock is in place before the time manager is made and reset, so its time cannot
    // start from the real clock.
    SetTimeSinceStartupSource(&TestClock);
    TimeManager* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    SetManagerPtrInContext(kDelayedCallManager, ProduceObject<DelayedCallManager>());
    time->ResetTime();
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
    GetScreenManager().SetScreenSize(640, 480);
    // The same view that TouchEvent puts into its records.
    SetMainTouchView(&s_MainView);
    ResetTouchSlots();
}

} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    // Nothing has been started yet, so this return has nothing to tear down.
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterTexturesClasses});
    // Adds the host's internal calls, registered when the runtime starts, and its frame steps.
    StartHostModule(nullptr);
    CreatePersistentManager();
    // Lives in main's own scope so that the folder outlasts the test run and the cleanup after it.
    // It has to precede the script host, whose data folder lies inside it.
    const engine_test::ScopedDataHome home;
    if (!engine_test::StartEngineScriptHost(home.Path() + "/Data", ORVEX_TEST_ENGINE_ASSEMBLY))
        return 255;
    for (const Probe& probe : kProbes)
        mono_add_internal_call(probe.name, probe.function);
    // Must come before the tests, because the input probes use the input manager without checking
    // for one.
    MakeSmallPlayer();

    // Kept in a variable so that the game center cleanup still runs before main returns, whether
    // or not tests failed.
    const int status = monotest::ExitStatusFor(monotest::RunNUnitInDomain(GetScriptingRootDomain(), argc, argv));
    ClearGameCenterCallbacks();
    SetGameCenterService(nullptr);
    return status;
}
