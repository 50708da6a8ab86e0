// Runs the NUnit tests of the cloud script classes inside the engine's
// script host over a small player (time manager and frame loop on a clock
// the tests drive), with the bindings' exports in this executable as in the
// player. A fake cloud on 127.0.0.1 stands in for the identity server;
// probes let the tests script it and read what it received.

#include "cloud/bindings/ChannelExports.h"
#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/SocialManagerBridge.h"
#include "cloud/channel/CachedUrlProtocol.h"
#include "cloud/channel/HalveryChannel.h"
#include "cloud/channel/HalveryChannelAudioEngine.h"
#include "cloud/core/apptracking/AppTracker.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/loginui/AgeQueryScreen.h"
#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/player/CoroutineOperationHookFill.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerInternalCalls.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "platform/socialnetworks/SocialSandbox.h"
#include "tests/fake_cloud/AnalyticsCollector.h"
#include "tests/fake_cloud/FakeAds.h"
#include "tests/fake_cloud/FakeCloud.h"
#include "tests/fake_cloud/FakeFriends.h"
#include "tests/fake_cloud/FakeStorage.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/scripthost/EngineScriptHost.h"

#include <mono/metadata/mono-config.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

const char CLIENT_ID[] = "client-1";
const char CLIENT_SECRET[] = "secret-1";

std::unique_ptr<fakecloud::FakeCloud> s_Cloud;
std::unique_ptr<fakecloud::FakeStorage> s_Storage;
std::unique_ptr<fakecloud::FakeFriends> s_Friends;
std::unique_ptr<fakecloud::FakeAds> s_Ads;

// --- The frame loop.

double s_Clock = 1000.0;
double TestClock()
{
    return s_Clock;
}
void LoopRunFrames(std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        s_Clock += 0.02;
        PlayerLoop();
    }
}

// --- The fake identity server.

MonoString* CloudStart()
{
    s_Friends.reset();
    s_Storage.reset();
    s_Ads.reset();
    s_Cloud = std::make_unique<fakecloud::FakeCloud>();
    // A new cloud knows no token the client kept from the previous one.
    tmv::setCloudRegistryValue("NorvashIdentityRefreshToken", "");
    s_Storage = std::make_unique<fakecloud::FakeStorage>(*s_Cloud, "api");
    s_Ads = std::make_unique<fakecloud::FakeAds>(*s_Cloud, "api");
    s_Cloud->serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
    s_Cloud->serveSessions("api", CLIENT_ID, CLIENT_SECRET);
    s_Cloud->script("POST", "/api/collector/1.0/events", {fakecloud::Answer()});
    s_Cloud->handle("GET", "/api/identity/2.0/time",
                    [](const fakecloud::ReceivedRequest&)
                    {
                        fakecloud::Answer answer;
                        answer.body = "{\"time\":" + std::to_string(std::time(nullptr)) + "}";
                        return answer;
                    });
    return CreateScriptingStringFromStdString(s_Cloud->baseUrl("api"));
}
void CloudSetProfile(MonoString* json)
{
    s_Cloud->setSessionProfile(ScriptingStringToStdString(json));
}
std::int32_t CloudCount(MonoString* method, MonoString* path)
{
    return static_cast<std::int32_t>(
        s_Cloud->count(ScriptingStringToStdString(method), ScriptingStringToStdString(path)));
}
// The channel service's notices, as its channel would give them
// ("shown,closed,new:3"), and a sound the channel plays; false without a
// service.
bool ChannelNotify(MonoString* kinds)
{
    channel::HalveryChannel* service = Halvery::Orvex::channel::channelService();
    if (!service)
        return false;
    std::string text = ScriptingStringToStdString(kinds);
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string kind = text.substr(start, comma - start);
        channel::HalveryChannelImpl& impl = service->implementation();
        if (kind == "shown")
            impl.onShown();
        else if (kind == "closed")
            impl.onClosed();
        else if (kind == "cancelled")
            impl.onCancelled();
        else if (kind == "error")
            impl.onLoadingError();
        else if (kind.rfind("new:", 0) == 0)
            impl.onNewContentAvailable(std::stoi(kind.substr(4)));
        start = comma + 1;
    }
    return true;
}
// What the last open handed the channel: "channel|video|group"; the
// size of the native record the scripts fill.
MonoString* ChannelOpenedWith()
{
    channel::HalveryChannel* service = Halvery::Orvex::channel::channelService();
    if (!service)
        return CreateScriptingStringFromStdString("");
    channel::Channel& opened = service->implementation().channel();
    return CreateScriptingStringFromStdString(opened.channelId() + "|" + opened.videoId() + "|" + opened.groupId());
}
std::int32_t ChannelParamsSize()
{
    return static_cast<std::int32_t>(sizeof(HalveryChannelParams));
}
MonoBoolean NoKeyReleased(std::int32_t)
{
    return 0;
}
// The small player's screen: the main screen's size, as on a device.
std::int32_t SmallScreenWidth()
{
    return 480;
}
std::int32_t SmallScreenHeight()
{
    return 320;
}
bool ChannelPlaySound(MonoString* name)
{
    channel::HalveryChannelAudioEngine* engine = Halvery::Orvex::channel::channelAudioEngine();
    if (!engine)
        return false;
    engine->playSound(ScriptingStringToStdString(name));
    return true;
}
// One scripted answer for a route of the fake.
void CloudScript(MonoString* method, MonoString* path, std::int32_t status, MonoString* body)
{
    fakecloud::Answer answer;
    answer.status = status;
    answer.body = ScriptingStringToStdString(body);
    s_Cloud->script(ScriptingStringToStdString(method), ScriptingStringToStdString(path), {answer});
}
// The fake storage: a state as another client's write would leave it, and
// the value stored under a key (null when there is none).
void StoragePut(MonoString* account, MonoString* key, MonoString* value, MonoString* encoding)
{
    s_Storage->put(ScriptingStringToStdString(account), ScriptingStringToStdString(key),
                   ScriptingStringToStdString(value), ScriptingStringToStdString(encoding));
}
MonoString* StorageValue(MonoString* account, MonoString* key)
{
    fakecloud::FakeStorage::State state;
    if (!s_Storage->find(ScriptingStringToStdString(account), ScriptingStringToStdString(key), state))
        return nullptr;
    return CreateScriptingStringFromStdString(state.value);
}
// The bodies of the requests a route received, one a line.
MonoString* CloudBodies(MonoString* method, MonoString* path)
{
    std::string bodies;
    for (const fakecloud::ReceivedRequest& request :
         s_Cloud->received(ScriptingStringToStdString(method), ScriptingStringToStdString(path)))
        bodies += request.body + "\n";
    return CreateScriptingStringFromStdString(bodies);
}
std::int32_t CloudRequestsTotal()
{
    return static_cast<std::int32_t>(s_Cloud->received().size());
}
// The channel's URL cache switch as the manager's start left it; the reset
// leaves the switch off and the cache unregistered for the tests after.
bool ChannelUrlCacheSwitch()
{
    return ::channel::cachedUrlProtocolSwitch();
}
void ChannelUrlCacheReset()
{
    ::channel::setCachedUrlProtocolSwitch(false);
    ::channel::registerCachedUrlProtocol(false);
}
// The bridge's identity service: its address (0 for none) and the access
// token it holds.
std::int64_t IdentityAddress()
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(Halvery::Orvex::bridgeIdentity()));
}
MonoString* IdentityAccessToken()
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    return CreateScriptingStringFromStdString(identity ? identity->getIdentity()->getCurrentAccessToken() : "");
}
// Names and "key=value" parameters of every analytics event received, one
// per line.
MonoString* CloudAnalyticsEvents()
{
    std::string text;
    for (const auto& request : s_Cloud->received("POST", "/api/collector/1.0/events"))
    {
        for (const auto& event : fakecloud::decodeEventLog(request).events)
        {
            text += event.name;
            for (const auto& [key, value] : event.parameters)
                text += " " + key + "=" + value;
            text += "\n";
        }
    }
    return CreateScriptingStringFromStdString(text);
}

// --- App tracking: the events the tracker was asked to send.

std::mutex s_TrackerLock;
std::vector<std::string> s_TrackerEvents;

class RecordingTracker : public tmv::apptrack::NullTracker
{
public:
    void sendEvent(const std::string& name, const std::string&) override
    {
        std::lock_guard<std::mutex> lock(s_TrackerLock);
        s_TrackerEvents.push_back(name);
    }
};

MonoString* TrackerEvents()
{
    std::lock_guard<std::mutex> lock(s_TrackerLock);
    std::string text;
    for (const std::string& name : s_TrackerEvents)
        text += name + "\n";
    return CreateScriptingStringFromStdString(text);
}

// --- The social manager: an answer handed to the bridge as if a network
// had given it.

void SocialDeliverShare(std::int32_t code, std::int32_t service, MonoString* postId, std::int64_t successHandle,
                        std::int64_t errorHandle)
{
    social::SharingResponse response;
    response.code = static_cast<social::ResponseCode>(code);
    response.service = static_cast<social::SocialService>(service);
    response.sharedPostId = ScriptingStringToStdString(postId);
    Halvery::Orvex::deliverSharingResult(response, static_cast<intptr_t>(successHandle),
                                         static_cast<intptr_t>(errorHandle));
}

// --- Friends: the identity service's friends routes for the signed-in
// account "pub-1", with friends given as "id:nick" lines, and a Facebook
// whose login dialog declines on the next update.

void FriendsServe(MonoString* friends)
{
    s_Friends = std::make_unique<fakecloud::FakeFriends>(*s_Cloud, "api", "pub-1");
    std::vector<fakecloud::FakeFriends::Friend> list;
    std::string text = ScriptingStringToStdString(friends);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            list.push_back({line.substr(0, colon), line.substr(colon + 1), {}});
        start = end + 1;
    }
    s_Friends->setFriends(list);
}
void FriendsDeclineFacebook()
{
    platform::socialnetworks::Sandbox::Shared().SetInfoValue("FacebookAppID", "123456");
    platform::socialnetworks::Sandbox::Shared().SetDialogAnswer("facebook.login", {{"result", "denied"}});
}

// --- The age prompt: the player closes it or answers it.

void AgeQueryClose()
{
    if (tmv::loginui::AgeQueryScreen* screen = tmv::loginui::AgeQueryScreen::shown())
        screen->tapClose();
}

void AgeQueryAnswer(std::int32_t day, std::int32_t month, std::int32_t year, std::int32_t gender)
{
    using Picker = tmv::loginui::AgeQueryScreen::Picker;
    tmv::loginui::AgeQueryScreen* screen = tmv::loginui::AgeQueryScreen::shown();
    if (!screen)
        return;
    const int currentYear = screen->rowCount(Picker::Year) + 1898;
    screen->pickRow(Picker::Day, day);
    screen->pickRow(Picker::Month, month);
    screen->pickRow(Picker::Year, currentYear + 1 - year);
    screen->chooseGender(gender);
    screen->tapDone();
}

struct Probe
{
    const char* name;
    const void* function;
};

#define HALVERY_PROBE(fn)                                                                                              \
    Probe                                                                                                              \
    {                                                                                                                  \
        "HalveryCloud.Tests.CloudProbe::" #fn, reinterpret_cast<const void*>(&fn)                                      \
    }

const Probe kProbes[] = {
    HALVERY_PROBE(LoopRunFrames),      HALVERY_PROBE(CloudStart),         HALVERY_PROBE(CloudSetProfile),
    HALVERY_PROBE(CloudCount),         HALVERY_PROBE(CloudRequestsTotal), HALVERY_PROBE(IdentityAddress),
    HALVERY_PROBE(IdentityAccessToken), HALVERY_PROBE(CloudScript),      HALVERY_PROBE(StoragePut),
    HALVERY_PROBE(StorageValue),
    HALVERY_PROBE(CloudAnalyticsEvents), HALVERY_PROBE(TrackerEvents),
    HALVERY_PROBE(SocialDeliverShare),
    HALVERY_PROBE(FriendsServe), HALVERY_PROBE(FriendsDeclineFacebook),
    HALVERY_PROBE(AgeQueryClose), HALVERY_PROBE(AgeQueryAnswer),
    HALVERY_PROBE(CloudBodies),
    HALVERY_PROBE(ChannelNotify), HALVERY_PROBE(ChannelPlaySound), HALVERY_PROBE(ChannelOpenedWith),
    HALVERY_PROBE(ChannelParamsSize),
    HALVERY_PROBE(ChannelUrlCacheSwitch), HALVERY_PROBE(ChannelUrlCacheReset),
};

void MakeSmallPlayer()
{
    SetTimeSinceStartupSource(&TestClock);
    TimeManager* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    SetManagerPtrInContext(kDelayedCallManager, ProduceObject<DelayedCallManager>());
    time->ResetTime();
    // Coroutines resume from the delayed calls (the game's cloud texts wait
    // for the frame's end).
    GetPlayerLoopHooks().delayedCalls = [](int mode) { GetDelayedCallManager()->Update(mode); };
    InstallCoroutineOperationHooks();
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
}

} // namespace
} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel(
        {&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks, &RegisterScriptComponentClassCallbacks,
         &RegisterPlayerClassCallbacks});
    // The player's internal calls (time, application), registered when the runtime starts.
    InstallPlayerInternalCalls();
    CreatePersistentManager();
    tmv::apptrack::setTrackerFactory([] { return std::make_unique<RecordingTracker>(); });
    const engine_test::ScopedDataHome home;
    const std::string data = home.Path() + "/Data";
    const std::string managed = data + "/Managed";
    if (!engine_test::CopyAssemblies(managed, {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                               {ORVEX_TEST_HALVERY_ASSEMBLY, "HalveryCloud.dll"}}))
        return 255;
    {
        engine_test::ConsoleCapture boot;
        mono_set_rootdir();
        const std::string config = mono_get_config_dir() != nullptr ? mono_get_config_dir() : managed;
        if (!InitializeScriptRuntime({managed}, config))
        {
            std::fprintf(stderr, "the script runtime did not start\n%s", boot.Text().c_str());
            return 255;
        }
        MonoManager* manager = ProduceObject<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll", "HalveryCloud.dll"});
        SetWorkingDirectory(data);
        manager->AwakeAfterLoad(kAwakeDefault);
    }
    for (const Probe& probe : kProbes)
        mono_add_internal_call(probe.name, probe.function);
    // The small player has no input: no key is ever released.
    mono_add_internal_call("OrvexEngine.Input::GetKeyUpInt", reinterpret_cast<const void*>(&NoKeyReleased));
    // It draws nothing, but the scripts tell the cloud the game's screen.
    mono_add_internal_call("OrvexEngine.Screen::get_width", reinterpret_cast<const void*>(&SmallScreenWidth));
    mono_add_internal_call("OrvexEngine.Screen::get_height", reinterpret_cast<const void*>(&SmallScreenHeight));
    MakeSmallPlayer();

    const int status = monotest::ExitStatusFor(monotest::RunNUnitInDomain(GetScriptingRootDomain(), argc, argv));
    s_Friends.reset();
    s_Storage.reset();
    s_Ads.reset();
    s_Cloud.reset();
    return status;
}
