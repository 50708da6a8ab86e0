/*
 * Runs the player's frame with a recorder in its hooks and checks which steps it calls and in what
 * order. Hooks, audio and two test behaviours append names to one global list; the fixture's Frame
 * moves a test clock, empties that list and runs one frame, so a test then compares the list with
 * the expected sequence. Other tests replace single hooks to act from inside a frame, and cover
 * nesting, pause and focus, quitting and the display link interval. The hooks, callbacks, managers
 * and pause state are process-wide, so the fixture puts them back after each test.
 */
#include "engine/player/PlayerLoop.h"

#include "engine/base/StringUtils.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
using player_test::AdvanceClock;
using player_test::SetClock;

namespace
{

// Global because the recorders are functions without captures and have no other place to write to.
std::vector<std::string> g_Calls;

// Joins the update, fixed-update and late-update walks, or only the update
// manager's walk, and records each call.
class RecordingBehaviour : public Behaviour
{
    ORVEX_OBJECT_CLASS(RecordingBehaviour, Behaviour, 233)
public:
    RecordingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The recorded name tells the two walks apart: "Update" for the behaviour manager,
    // "UpdateManager" for the update manager.
    void Update() override { g_Calls.emplace_back(m_InUpdateManager ? "UpdateManager" : "Update"); }
    void FixedUpdate() override { g_Calls.emplace_back("FixedUpdate"); }
    void LateUpdate() override { g_Calls.emplace_back("LateUpdate"); }
    void AddToManager() override
    {
        // A behaviour joins either the update manager alone or the three other managers, so one
        // object does not record both kinds of update in a frame.
        if (m_InUpdateManager)
        {
            GetUpdateManager().AddBehaviour(m_UpdateNode, 0);
            return;
        }
        GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
        GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
        GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
    }
    void RemoveFromManager() override
    {
        // Takes out all three nodes without looking at m_InUpdateManager, so removal does not
        // depend on the flag still having the value it had when the behaviour was added.
        m_UpdateNode.RemoveFromList();
        m_FixedNode.RemoveFromList();
        m_LateNode.RemoveFromList();
    }

    // Set before the game object is activated; changing it later would rename the recorded call
    // without moving the behaviour to another list.
    bool m_InUpdateManager = false;

private:
    // Serves for both the behaviour manager and the update manager, since AddToManager links it
    // into just one of them.
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedNode{this};
    BehaviourListNode m_LateNode{this};
};

} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(RecordingBehaviour)
ORVEX_IMPLEMENT_CLASS(RecordingBehaviour)

namespace
{
// Registered before the test environment starts the object model.
const bool kRecordingBehaviourRegistered = (RegisterClassWithCallbacks<RecordingBehaviour>(), true);

// The flag is set between adding the component and activating the object, because AddToManager
// reads it to choose the lists.
Orvex::GameObject& NewRecordingBehaviour(bool inUpdateManager)
{
    Orvex::GameObject& gameObject = engine_test::NewGameObject("recorder", nullptr, false);
    engine_test::AddNew<RecordingBehaviour>(gameObject).m_InUpdateManager = inUpdateManager;
    gameObject.Activate();
    return gameObject;
}

using StepMember = PlayerLoopHooks::Step PlayerLoopHooks::*;
// Pairs a hook with the name it records. The position here is just the index that ties a hook to
// its recorder; the expected call order is set by kFrameStart, kFixedStep and kFrameRest. A hook
// without a row records nothing under this scheme, so a new step needs a row here and a place in
// those lists.
const std::pair<StepMember, const char*> kSteps[] = {
    {&PlayerLoopHooks::physicsWhilePaused, "physicsWhilePaused"},
    {&PlayerLoopHooks::physicsBeforeFixedSteps, "physicsBeforeFixedSteps"},
    {&PlayerLoopHooks::animatorFixedFirstPass, "animatorFixedFirstPass"},
    {&PlayerLoopHooks::animationUpdate, "animationUpdate"},
    {&PlayerLoopHooks::physicsFixedStep, "physicsFixedStep"},
    {&PlayerLoopHooks::physics2DFixedStep, "physics2DFixedStep"},
    {&PlayerLoopHooks::animatorFixedSecondPass, "animatorFixedSecondPass"},
    {&PlayerLoopHooks::physicsAfterFixedSteps, "physicsAfterFixedSteps"},
    {&PlayerLoopHooks::physics2DAfterFixedSteps, "physics2DAfterFixedSteps"},
    {&PlayerLoopHooks::navigationUpdate, "navigationUpdate"},
    {&PlayerLoopHooks::animatorFirstPass, "animatorFirstPass"},
    {&PlayerLoopHooks::animatorSecondPass, "animatorSecondPass"},
    {&PlayerLoopHooks::clothUpdate, "clothUpdate"},
    {&PlayerLoopHooks::canvasFrameStart, "canvasFrameStart"},
    {&PlayerLoopHooks::canvasPlaceCameraCanvases, "canvasPlaceCameraCanvases"},
    {&PlayerLoopHooks::canvasSendWillRender, "canvasSendWillRender"},
    {&PlayerLoopHooks::canvasBatchWorldCanvases, "canvasBatchWorldCanvases"},
    {&PlayerLoopHooks::canvasBatchCameraCanvases, "canvasBatchCameraCanvases"},
    {&PlayerLoopHooks::canvasRenderOverlay, "canvasRenderOverlay"},
    {&PlayerLoopHooks::updateWebStreams, "updateWebStreams"},
    {&PlayerLoopHooks::updatePreloadManager, "updatePreloadManager"},
    {&PlayerLoopHooks::publishProceduralTextures, "publishProceduralTextures"},
    {&PlayerLoopHooks::applySceneChanges, "applySceneChanges"},
    {&PlayerLoopHooks::releaseUnusedRenderTextures, "releaseUnusedRenderTextures"},
    {&PlayerLoopHooks::cleanupFontCache, "cleanupFontCache"},
    {&PlayerLoopHooks::prepareShaders, "prepareShaders"},
    {&PlayerLoopHooks::renderCameras, "renderCameras"},
    {&PlayerLoopHooks::applySceneRemovals, "applySceneRemovals"},
    {&PlayerLoopHooks::releaseShaderFrameData, "releaseShaderFrameData"},
    {&PlayerLoopHooks::dispatchGUIEvents, "dispatchGUIEvents"},
    {&PlayerLoopHooks::sendMouseEvents, "sendMouseEvents"},
    {&PlayerLoopHooks::guiRepaint, "guiRepaint"},
    {&PlayerLoopHooks::clearGUIEvents, "clearGUIEvents"},
    {&PlayerLoopHooks::dispatchDeferredNotifications, "dispatchDeferredNotifications"},
    {&PlayerLoopHooks::deliverGameCenterCallbacks, "deliverGameCenterCallbacks"},
    {&PlayerLoopHooks::networkUpdate, "networkUpdate"},
    {&PlayerLoopHooks::particleSystemsBeginUpdate, "particleSystemsBeginUpdate"},
    {&PlayerLoopHooks::legacyParticlesUpdate, "legacyParticlesUpdate"},
    {&PlayerLoopHooks::particleSystemsEndUpdate, "particleSystemsEndUpdate"},
    {&PlayerLoopHooks::skinMeshes, "skinMeshes"},
    {&PlayerLoopHooks::videoTexturesUpdate, "videoTexturesUpdate"},
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));

// One function per row of kSteps: the index is part of the type, so a hook without arguments still
// knows which name to record. Record<0> adds "physicsWhilePaused".
template <int N>
void Record()
{
    g_Calls.emplace_back(kSteps[N].second);
}

// The fold expands to one assignment per index, so row N's member receives Record<N>. The sequence
// must not run past the end of kSteps, which kStepCount ensures.
template <int... N>
void InstallRecorders(PlayerLoopHooks& hooks, std::integer_sequence<int, N...>)
{
    ((hooks.*kSteps[N].first = &Record<N>), ...);
}

// Audio is reached through an interface and not through the hooks, so it needs its own recorder to
// appear in the same list.
class RecordingAudio : public IAudio
{
public:
    void FixedUpdate() override { g_Calls.emplace_back("audioFixedUpdate"); }
    void Update() override { g_Calls.emplace_back("audioUpdate"); }
    void SetPause(bool paused) override { g_Calls.emplace_back(paused ? "audioPause" : "audioResume"); }
};

// Gives each test its own managers in the context slots, recorders in the hooks and two active
// behaviours, one per kind of update walk. Tests begin after two frames have run, so their first
// Frame is an ordinary one.
class PlayerLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetClock(100.0);
        m_Time = ProduceObject<TimeManager>();
        m_Input = ProduceObject<InputManager>();
        m_Build = ProduceObject<BuildSettings>();
        m_Build->AwakeAfterLoad(kAwakeFromFile);
        m_Settings = ProduceObject<PlayerSettings>();
        SetManagerPtrInContext(kTimeManager, m_Time);
        SetManagerPtrInContext(kInputManager, m_Input);
        SetManagerPtrInContext(kBuildSettingsManager, m_Build);
        SetManagerPtrInContext(kPlayerSettingsManager, m_Settings);
        SetIAudio(&m_Audio);
        PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        InstallRecorders(hooks, std::make_integer_sequence<int, kStepCount>());
        // Not in kSteps because it takes an argument; the mode becomes part of the name, so calls
        // at different points of the frame can be told apart.
        hooks.delayedCalls = [](int mode) { g_Calls.push_back("delayedCalls(" + std::to_string(mode) + ")"); };
        // A null argument means a message without a value. "OnApplicationQuit" is recorded bare,
        // while a pause is recorded as "OnApplicationPause(true)".
        hooks.sendMessageToActiveGameObjects = [](const char* message, const bool* argument) {
            g_Calls.push_back(std::string(message) + (argument == nullptr ? "" : *argument ? "(true)" : "(false)"));
        };
        ResetFocusMessageSupport();
        RestartPlayerFrameCount();
        ASSERT_TRUE(kRecordingBehaviourRegistered);
        m_Behaviours = &NewRecordingBehaviour(false);
        m_UpdateManagerBehaviour = &NewRecordingBehaviour(true);
        // The two frames after a reset stand still, then take the pause step.
        m_Time->ResetTime();
        // These two frames also use up the ones after RestartPlayerFrameCount in which
        // prepareShaders is not called, so ExpectedFrame can list that step without exception.
        Frame(0.0);
        Frame(0.016);
    }

    void TearDown() override
    {
        // Drops the lambdas a test may have put in place of a recorder, so the next test does not
        // run them.
        GetPlayerLoopHooks() = PlayerLoopHooks();
        GetPlayerHostCallbacks() = PlayerHostCallbacks();
        // m_Audio is a member of the fixture and dies with it, so the engine must not keep the
        // pointer.
        SetIAudio(nullptr);
        engine_test::DestroyHierarchy(*m_Behaviours);
        engine_test::DestroyHierarchy(*m_UpdateManagerBehaviour);
        // The focus and quit tests can leave the player paused. By now the hooks and audio are
        // reset, so resuming records nothing.
        SetPlayerPauseState(kPlayerRunning);
        // The slots are emptied before the managers are destroyed, so the context does not point
        // to a freed manager in between.
        for (int slot : {kTimeManager, kInputManager, kBuildSettingsManager, kPlayerSettingsManager})
            SetManagerPtrInContext(slot, nullptr);
        DestroySingleObject(m_Time);
        DestroySingleObject(m_Input);
        DestroySingleObject(m_Build);
        DestroySingleObject(m_Settings);
        g_Calls.clear();
    }

    // The clock moves before the loop runs, so `seconds` is the time this frame sees as passed.
    // Clearing the list first leaves just this frame's calls in it. A failed assertion returns
    // from this helper, not from the calling test.
    void Frame(double seconds)
    {
        AdvanceClock(seconds);
        g_Calls.clear();
        ASSERT_TRUE(PlayerLoop());
    }

    TimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
    BuildSettings* m_Build = nullptr;
    PlayerSettings* m_Settings = nullptr;
    RecordingAudio m_Audio;
    Orvex::GameObject* m_Behaviours = nullptr;
    Orvex::GameObject* m_UpdateManagerBehaviour = nullptr;
};

// What runs ahead of the fixed steps, whether or not the frame has any.
const std::vector<std::string> kFrameStart = {
    "publishProceduralTextures",    "updateWebStreams", "updatePreloadManager", "applySceneChanges",
    "releaseUnusedRenderTextures",  "cleanupFontCache", "canvasFrameStart",     "delayedCalls(4)",
    "dispatchDeferredNotifications"};
// One fixed step, repeated as a block. Its animationUpdate is the same hook that kFrameRest lists
// once more for the frame itself.
const std::vector<std::string> kFixedStep = {"audioFixedUpdate",        "FixedUpdate",      "animatorFixedFirstPass",
                                             "animationUpdate",         "physicsFixedStep", "physics2DFixedStep",
                                             "animatorFixedSecondPass", "delayedCalls(1)"};
// Begins with the two hooks that end the physics frame, which run even after zero fixed steps.
// delayedCalls(2) appears twice, once after Update and once after LateUpdate; the update manager's
// walk comes later, after skinMeshes.
const std::vector<std::string> kFrameRest = {"physicsAfterFixedSteps",
                                             "physics2DAfterFixedSteps",
                                             "dispatchGUIEvents",
                                             "sendMouseEvents",
                                             "navigationUpdate",
                                             "Update",
                                             "delayedCalls(2)",
                                             "animatorFirstPass",
                                             "animationUpdate",
                                             "animatorSecondPass",
                                             "networkUpdate",
                                             "particleSystemsBeginUpdate",
                                             "LateUpdate",
                                             "delayedCalls(2)",
                                             "audioUpdate",
                                             "legacyParticlesUpdate",
                                             "clothUpdate",
                                             "particleSystemsEndUpdate",
                                             "skinMeshes",
                                             "UpdateManager",
                                             "videoTexturesUpdate",
                                             "canvasPlaceCameraCanvases",
                                             "canvasSendWillRender",
                                             "canvasBatchWorldCanvases",
                                             "canvasBatchCameraCanvases",
                                             "prepareShaders",
                                             "renderCameras",
                                             "canvasRenderOverlay",
                                             "guiRepaint",
                                             "delayedCalls(32)",
                                             "applySceneRemovals",
                                             "clearGUIEvents",
                                             "releaseShaderFrameData",
                                             "deliverGameCenterCallbacks"};

// Puts the lists together for a frame with the given number of fixed steps. With 3 it gives 9 + 1
// + 3 * 8 + 34 = 68 calls; with 0 it gives 9 + 34 = 43, because physicsBeforeFixedSteps is called
// only when a step follows.
std::vector<std::string> ExpectedFrame(int fixedSteps)
{
    std::vector<std::string> calls = kFrameStart;
    if (fixedSteps > 0)
        calls.emplace_back("physicsBeforeFixedSteps");
    for (int i = 0; i < fixedSteps; ++i)
        calls.insert(calls.end(), kFixedStep.begin(), kFixedStep.end());
    calls.insert(calls.end(), kFrameRest.begin(), kFrameRest.end());
    return calls;
}

TEST_F(PlayerLoopTest, RunsEveryStepInOrderWithThreeFixedSteps)
{
    m_Time->SetFixedDeltaTime(0.02f);
    // 0.061 s holds three steps of 0.02 s with 0.001 s left over; the remainder keeps the count
    // clear of the boundary, where rounding could decide between two and three.
    Frame(0.061);
    EXPECT_EQ(g_Calls, ExpectedFrame(3));
    EXPECT_EQ(m_Time->GetFrameCount() > 0, true);
}

TEST_F(PlayerLoopTest, TheFramesOfTheFirstPictureReadyNoShaderTheyDoNotDraw)
{
    // Undoes the effect of the two frames in SetUp, so the loop below sees the first, second and
    // third frame of a new count.
    RestartPlayerFrameCount();
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.016);
        // Frames 0 and 1 must skip prepareShaders and frame 2 must call it, while renderCameras
        // runs in all three.
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "prepareShaders"), frame < 2 ? 0 : 1) << frame;
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "renderCameras"), 1) << frame;
    }
}

TEST_F(PlayerLoopTest, FrameWithoutFixedStepStillEndsThePhysicsFrame)
{
    m_Time->SetFixedDeltaTime(0.02f);
    Frame(0.061);
    // The 0.001 s left from the frame before plus this 0.001 s stay well below one step of 0.02 s.
    Frame(0.001);
    EXPECT_EQ(g_Calls, ExpectedFrame(0));
}

// Several frames are run because the pause step must come once per frame, not just once when the
// scale becomes zero.
TEST_F(PlayerLoopTest, TimeScaleZeroRunsPhysicsWhilePausedEveryFrame)
{
    m_Time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.016);
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "physicsWhilePaused"), 1) << frame;
    }
}

TEST_F(PlayerLoopTest, NestedPlayerLoopReportsAndDoesNothing)
{
    // Static so that the lambda can write it without a capture; -1 would show that the nested call
    // was not reached.
    static int nestedResult = -1;
    GetPlayerLoopHooks().navigationUpdate = []
    {
        g_Calls.emplace_back("outer update");
        nestedResult = PlayerLoop() ? 1 : 0;
    };
    engine_test::ConsoleCapture console;
    Frame(0.016);
    // The nested call still returns true, so its caller cannot tell from the result that no frame
    // was run; the console message is the sign.
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(console.Count("PlayerLoop called recursively!"), 1);
    // The nested call added nothing; the outer frame went on to its end.
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "canvasFrameStart"), 1);
    EXPECT_EQ(g_Calls.back(), "deliverGameCenterCallbacks");
    // The nesting hook is still installed, so a second message shows that the outer frame left the
    // loop ready to run and to detect nesting again.
    Frame(0.016);
    EXPECT_EQ(console.Count("PlayerLoop called recursively!"), 2);
}

// Follows the order a host uses: focus goes first, then the pause, which stops audio before
// telling the objects. Coming back reverses the pair, with the pause lifted before focus returns.
TEST_F(PlayerLoopTest, LosingFocusSendsFocusThenPauseThenOneMoreFrame)
{
    g_Calls.clear();
    SetApplicationFocus(false);
    SetApplicationPause(true);
    RunFinalFrameBeforePause();
    // Fatal, because the lines below index the first four entries.
    ASSERT_GE(g_Calls.size(), 4u);
    EXPECT_EQ(g_Calls[0], "OnApplicationFocus(false)");
    EXPECT_EQ(g_Calls[1], "audioPause");
    EXPECT_EQ(g_Calls[2], "OnApplicationPause(true)");
    EXPECT_EQ(g_Calls[3], "publishProceduralTextures");
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);

    // While paused the host's frame does nothing.
    g_Calls.clear();
    // False means the player is not quitting, so a paused frame is no reason for the host to stop.
    EXPECT_FALSE(RunPlayerLoopAndCheckQuit());
    EXPECT_TRUE(g_Calls.empty());

    SetApplicationPause(false);
    SetApplicationFocus(true);
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"audioResume", "OnApplicationPause(false)", "OnApplicationFocus(true)"}));
    // Setting the state it already has sends nothing.
    g_Calls.clear();
    SetPlayerPauseState(kPlayerRunning);
    EXPECT_TRUE(g_Calls.empty());
}

TEST(FocusMessage, OnlyContentNewerThanTheMessageGetsIt)
{
    EXPECT_FALSE(ContentSupportsFocusMessage(ParseVersionNumber("1.0.0")));
    // Content of exactly the boundary version does not get the message: the comparison is strict.
    EXPECT_FALSE(ContentSupportsFocusMessage(ParseVersionNumber(kFocusMessageVersion)));
    EXPECT_TRUE(ContentSupportsFocusMessage(ParseVersionNumber("1.6.0")));
}

TEST_F(PlayerLoopTest, QuitEndsThePlayerAfterTheFrameUnlessCancelled)
{
    static int cleanups = 0;
    // The static keeps its value when the test is repeated in one process, so it is set back here.
    cleanups = 0;
    GetPlayerHostCallbacks().cleanupEngine = [] { ++cleanups; };

    // A quit that is requested and cancelled within one frame has no effect, as the request is
    // acted on after the frame.
    GetPlayerLoopHooks().navigationUpdate = []
    {
        GetInputManager()->QuitApplication();
        GetInputManager()->CancelQuit();
    };
    EXPECT_FALSE(RunPlayerLoopAndCheckQuit());
    EXPECT_EQ(cleanups, 0);

    GetPlayerLoopHooks().navigationUpdate = [] { GetInputManager()->QuitApplication(); };
    g_Calls.clear();
    EXPECT_TRUE(RunPlayerLoopAndCheckQuit());
    EXPECT_EQ(cleanups, 1);
    // The player ends up paused, although the pause message is not sent; the checks below count on
    // both.
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    // No pause message on the way out, only the quit message.
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "OnApplicationQuit"), 1);
    EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "OnApplicationPause(true)"), 0);
}

TEST(DisplayLinkInterval, FollowsTheTargetFrameRate)
{
    // Interval per rate before any change. The positive rates follow 60 / rate rounded down, but
    // at least 1: 45 gives 1, 7 gives 8 (60 / 7 = 8.57) and 61 gives 1. With 0 or -1 there is no
    // usable rate, and the interval is 2.
    const std::pair<int, int> atStart[] = {{-1, 2}, {0, 2},  {60, 1}, {61, 1}, {120, 1},
                                           {45, 1}, {30, 2}, {20, 3}, {7, 8},  {1, 60}};
    for (const auto& [rate, interval] : atStart)
    {
        SetTargetFrameRate(rate);
        EXPECT_EQ(DisplayLinkIntervalForRate(GetDisplayLinkFrameRate()), interval) << rate;
    }
    // After a change the positive rates give the same intervals, but 0 and -1 now give 1 and not
    // 2.
    const std::pair<int, int> changed[] = {{0, 1}, {-1, 1}, {30, 2}, {7, 8}, {61, 1}, {120, 1}};
    for (const auto& [rate, interval] : changed)
        EXPECT_EQ(DisplayLinkIntervalAfterChange(rate), interval) << rate;

    static int reported = 0;
    GetPlayerHostCallbacks().framerateChanged = [](int rate) { reported = rate; };
    SetTargetFrameRate(45);
    // The host is given the rate that was set, not the interval worked out from it.
    EXPECT_EQ(reported, 45);
    // Cleared before the rate is set back, so restoring -1 does not call the lambda.
    GetPlayerHostCallbacks() = PlayerHostCallbacks();
    SetTargetFrameRate(-1);
}

} // namespace

} // namespace Orvex
