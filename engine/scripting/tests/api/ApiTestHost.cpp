// Runs the engine API's NUnit tests inside the engine's own script host: the
// runtime started as the player starts it (every internal call registered),
// the engine assembly loaded by MonoManager, the player's application hooks
// in place over a small player (input, build settings with two levels).
// Probes registered here let the tests look at native state. A resources file
// written by the data builder gives the resource manager something to list.
// The audio module runs on the offline output: the mixer renders only when
// a test asks. Web tests talk to an HTTP server on 127.0.0.1 started here.

#include "engine/animation/legacy/GenericValueBinding.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/tests/support/TestRider.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/ApplicationHookFill.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/CoroutineOperationHookFill.h"
#include "engine/player/InputManager.h"
#include "engine/player/LevelState.h"
#include "engine/player/PendingScreenshot.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerInternalCalls.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/scripting/bindings/AnimationCurveBindings.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/serialize/assets/AssetsModule.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingModule.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/monotest/MonoTestHost.h"
#include "tests/support/physics/PhysicsManagers.h"
#include "tests/support/scripthost/EngineScriptHost.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/DataDescription.h"
#include "tools/databuilder/WebStreamWriter.h"

#include <httplib.h>
#include <mono/metadata/mono-config.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

using engine_test::CapturedLogEntry;
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

std::unique_ptr<ConsoleCapture> s_Capture;
std::vector<std::string> s_OpenedURLs;

// --- Native math, for the same inputs through both sides.

Vector4f ToNative4(const ScriptingVector4& v)
{
    return {v.x, v.y, v.z, v.w};
}
ScriptingVector4 ToScripting4(const Vector4f& v)
{
    return {v.x, v.y, v.z, v.w};
}

ScriptingVector3 Vector3Combine(const ScriptingVector3* a, const ScriptingVector3* b, float s)
{
    // a + b * s - a / 2, through the native operators.
    const Vector3f va = ToNative(*a);
    return ToScripting(va + ToNative(*b) * s - va / 2.0f);
}
float Vector3Dot(const ScriptingVector3* a, const ScriptingVector3* b)
{
    return Dot(ToNative(*a), ToNative(*b));
}
float Vector3Magnitude(const ScriptingVector3* a)
{
    return Magnitude(ToNative(*a));
}
ScriptingVector4 Vector4Lerp(const ScriptingVector4* a, const ScriptingVector4* b, float t)
{
    const Vector4f from = ToNative4(*a);
    Vector4f delta = ToNative4(*b) - from;
    delta *= t;
    return ToScripting4(from + delta);
}
ScriptingVector4 Vector4Scale(const ScriptingVector4* a, float s)
{
    Vector4f v = ToNative4(*a);
    v *= s;
    return ToScripting4(v);
}
ScriptingQuaternion QuaternionMultiply(const ScriptingQuaternion* a, const ScriptingQuaternion* b)
{
    return ToScripting(ToNative(*a) * ToNative(*b));
}
ScriptingVector3 QuaternionRotate(const ScriptingQuaternion* q, const ScriptingVector3* v)
{
    Matrix4x4f m;
    QuaternionToMatrix(ToNative(*q), m);
    return ToScripting(m.MultiplyVector3(ToNative(*v)));
}
ScriptingMatrix4x4 MatrixMultiply(const ScriptingMatrix4x4* a, const ScriptingMatrix4x4* b)
{
    return ToScripting(ToNative(*a) * ToNative(*b));
}
ScriptingVector3 MatrixMultiplyPoint3x4(const ScriptingMatrix4x4* m, const ScriptingVector3* p)
{
    return ToScripting(ToNative(*m).MultiplyPoint3(ToNative(*p)));
}
ScriptingVector3 MatrixMultiplyVector(const ScriptingMatrix4x4* m, const ScriptingVector3* v)
{
    return ToScripting(ToNative(*m).MultiplyVector3(ToNative(*v)));
}
// Corner 0 (the minimum) or 7 (the maximum) of the native box.
ScriptingVector3 BoundsCorner(const ScriptingBounds* b, std::int32_t corner)
{
    const AABB box(ToNative(b->center), ToNative(b->extents));
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    return ToScripting(corners[corner & 7]);
}
float BoundsSqrDistance(const ScriptingBounds* b, const ScriptingVector3* p)
{
    return SqrDistancePointAABB(ToNative(*p), AABB(ToNative(b->center), ToNative(b->extents)));
}

// --- Log capture.

void LogStart()
{
    s_Capture = std::make_unique<ConsoleCapture>(LogEntries::kCollect);
}
void LogStop()
{
    s_Capture.reset();
}
std::vector<CapturedLogEntry> Entries()
{
    return s_Capture != nullptr ? s_Capture->Entries() : std::vector<CapturedLogEntry>();
}
std::int32_t LogEntryCount()
{
    return static_cast<std::int32_t>(Entries().size());
}
const CapturedLogEntry* EntryAt(std::int32_t index)
{
    static CapturedLogEntry entry;
    const std::vector<CapturedLogEntry> entries = Entries();
    if (index < 0 || index >= static_cast<std::int32_t>(entries.size()))
        return nullptr;
    entry = entries[static_cast<size_t>(index)];
    return &entry;
}
MonoString* LogEntryMessage(std::int32_t index)
{
    const CapturedLogEntry* e = EntryAt(index);
    return CreateScriptingStringFromStdString(e != nullptr ? e->message : std::string());
}
MonoString* LogEntryStackTrace(std::int32_t index)
{
    const CapturedLogEntry* e = EntryAt(index);
    return CreateScriptingStringFromStdString(e != nullptr ? e->stackTrace : std::string());
}
std::int32_t LogEntryType(std::int32_t index)
{
    const CapturedLogEntry* e = EntryAt(index);
    return e != nullptr ? e->type : -1;
}
std::int32_t LogEntryInstanceID(std::int32_t index)
{
    const CapturedLogEntry* e = EntryAt(index);
    return e != nullptr ? e->instanceID : -1;
}
MonoString* LogConsoleText()
{
    return CreateScriptingStringFromStdString(s_Capture != nullptr ? s_Capture->Text() : std::string());
}

// --- Player state.

MonoBoolean PlayerQuitRequested()
{
    return GetInputManager()->ShouldQuit();
}
MonoString* PlayerScreenshotPath()
{
    return CreateScriptingStringFromStdString(PeekPendingScreenshot().path);
}
std::int32_t PlayerScreenshotSuperSize()
{
    return PeekPendingScreenshot().superSize;
}
MonoString* PlayerDocumentsFolder()
{
    return CreateScriptingStringFromStdString(GetPersistentDataFolderPath());
}
std::int32_t PlayerOpenedURLCount()
{
    return static_cast<std::int32_t>(s_OpenedURLs.size());
}
MonoString* PlayerLastOpenedURL()
{
    return CreateScriptingStringFromStdString(s_OpenedURLs.empty() ? std::string() : s_OpenedURLs.back());
}
void PlayerSetLoadedLevel(std::int32_t index)
{
    ResetLevelState(index);
}
std::int32_t PlayerDisplayLinkRate()
{
    return GetDisplayLinkFrameRate();
}
// The build's development flag as the scripting side reads it: false makes
// the host a release build until it is set back.
void PlayerSetDevelopmentBuild(MonoBoolean development)
{
    static bool (*const build)() = GetApplicationHooks().isDevelopmentBuild;
    GetApplicationHooks().isDevelopmentBuild = development ? build : [] { return false; };
}

// --- The script generator.

void RandomSetState(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t w)
{
    GetScriptRandomState() = RandomState{x, y, z, w};
}
void RandomSeed(std::uint32_t seed)
{
    GetScriptRandomState() = SeedRandomState(seed);
}
std::uint32_t RandomStateWord(std::int32_t index)
{
    const RandomState& s = GetScriptRandomState();
    const std::uint32_t words[] = {s.x, s.y, s.z, s.w};
    return words[index & 3];
}

// --- Audio: offline mixing, on the calling thread or on a thread of its own.

MonoArray* ToManagedFloats(const std::vector<float>& samples)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), samples.size());
    if (!samples.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(float), 0), samples.data(), samples.size() * sizeof(float));
    return array;
}
std::vector<float> RenderFrames(std::int32_t frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames > 0 ? frames : 0) * 2);
    if (AudioManager* manager = GetAudioManager(); manager != nullptr && manager->GetKitSystem() != nullptr)
        manager->GetKitSystem()->RenderOffline(out.data(), static_cast<unsigned int>(out.size() / 2));
    return out;
}
// Interleaved stereo, mixed on the calling (main) thread.
MonoArray* AudioRender(std::int32_t frames)
{
    return ToManagedFloats(RenderFrames(frames));
}
// The same, mixed on a new thread as the device's mixer thread would.
MonoArray* AudioRenderOnThread(std::int32_t frames)
{
    std::vector<float> out;
    std::thread mixer([&out, frames] { out = RenderFrames(frames); });
    mixer.join();
    return ToManagedFloats(out);
}

// The audio manager on the offline output (the module itself is started in main).
void MakeAudio()
{
    platform::audio::SetOutputPreference(platform::audio::OutputPreference::kOffline);
    SetManagerPtrInContext(kAudioManager, CreateGameManagerFromCode(kAudioManagerClassID));
}

// --- Preferences: a restart of the player, and a store that cannot be written.

// What a new player process sees: the store written out, then read again from its file.
void PrefsRestart()
{
    platform::UserDefaults::Standard().Synchronize();
    platform::UserDefaults::ResetStandard();
}
// A folder where the store's file belongs: every write fails (also for root).
void PrefsBreakStore()
{
    const std::filesystem::path file = platform::UserDefaults::Standard().File();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::create_directories(file, ec);
}
void PrefsRepairStore()
{
    const std::filesystem::path file = platform::UserDefaults::Standard().File();
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    platform::UserDefaults::Standard().Synchronize();
}

// --- Tags: a project's own tags, as its tag settings would define them.

// Defines the tag once; a name already known keeps its number.
void TagDefine(std::int32_t tag, MonoString* name)
{
    const std::string text = ScriptingStringToStdString(name);
    if (StringToTag(text) < 0)
        RegisterDefaultTag(tag, text);
}

// --- A web server on 127.0.0.1.

std::vector<std::uint8_t> BundleStream();

struct WebServer : engine_test::LoopbackServer
{
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::string lastMethod, lastBody;
    httplib::Headers lastHeaders;

    void Record(const httplib::Request& request)
    {
        ++requests;
        std::lock_guard<std::mutex> lock(mutex);
        lastMethod = request.method;
        lastBody = request.body;
        // A multipart body as the server parsed it: name|file name|type|content, one part a line.
        if (request.is_multipart_form_data())
            for (const auto& [name, part] : request.files)
                lastBody += name + "|" + part.filename + "|" + part.content_type + "|" + part.content + "\n";
        lastHeaders = request.headers;
    }
};
std::unique_ptr<WebServer> s_Web;

std::int32_t WebStart()
{
    if (s_Web != nullptr)
        return s_Web->port;
    s_Web = std::make_unique<WebServer>();
    WebServer& web = *s_Web;
    // "h\xe9llo" in ISO-8859-1, said so by a quoted charset.
    web.server.Get("/text",
                   [&web](const httplib::Request& request, httplib::Response& response)
                   {
                       web.Record(request);
                       response.set_header("X-Reply", "yes");
                       response.set_content("h\xe9llo", "text/plain; charset=\"iso-8859-1\"");
                   });
    web.server.Post("/echo",
                    [&web](const httplib::Request& request, httplib::Response& response)
                    {
                        web.Record(request);
                        response.set_content(request.body, "application/octet-stream");
                    });
    web.server.Get("/echo",
                   [&web](const httplib::Request& request, httplib::Response& response)
                   {
                       web.Record(request);
                       response.set_content("got", "text/plain");
                   });
    web.server.Get("/slow",
                   [&web](const httplib::Request& request, httplib::Response& response)
                   {
                       web.Record(request);
                       std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                       response.set_content("late", "text/plain");
                   });
    web.server.Get("/bundle",
                   [&web](const httplib::Request& request, httplib::Response& response)
                   {
                       web.Record(request);
                       const std::vector<std::uint8_t> stream = BundleStream();
                       response.set_content(reinterpret_cast<const char*>(stream.data()), stream.size(),
                                            "application/octet-stream");
                   });
    web.server.Get("/missing",
                   [&web](const httplib::Request& request, httplib::Response& response)
                   {
                       web.Record(request);
                       response.status = 404;
                   });
    return web.Start();
}
std::int32_t WebRequestCount()
{
    return s_Web != nullptr ? s_Web->requests.load() : 0;
}
MonoString* WebLastMethod()
{
    std::lock_guard<std::mutex> lock(s_Web->mutex);
    return CreateScriptingStringFromStdString(s_Web->lastMethod);
}
// The bytes as Latin-1 text, one character per byte.
MonoString* WebLastBody()
{
    std::lock_guard<std::mutex> lock(s_Web->mutex);
    std::vector<std::uint16_t> units(s_Web->lastBody.begin(), s_Web->lastBody.end());
    for (std::uint16_t& unit : units)
        unit &= 0xff;
    return mono_string_new_utf16(mono_domain_get(), units.data(), static_cast<std::int32_t>(units.size()));
}
// Empty when the request had no such header.
MonoString* WebLastHeader(MonoString* name)
{
    std::lock_guard<std::mutex> lock(s_Web->mutex);
    const std::string key = ScriptingStringToStdString(name);
    const auto found = s_Web->lastHeaders.find(key);
    return CreateScriptingStringFromStdString(found != s_Web->lastHeaders.end() ? found->second : std::string());
}

// --- The frame loop, on a clock the tests drive.

double s_Clock = 1000.0;

double TestClock()
{
    return s_Clock;
}
void LoopRunFrames(std::int32_t count, float deltaTime)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        s_Clock += deltaTime;
        PlayerLoop();
    }
}
std::int32_t LoopFrameCount()
{
    return GetTimeManager()->GetFrameCount();
}
std::int32_t LoopQueuedCalls()
{
    return static_cast<std::int32_t>(GetDelayedCallManager()->GetCallCount());
}
void LoopSetParent(MonoObject* child, MonoObject* parent)
{
    auto& childObject = ScriptingObjectToObjectOrRaise<GameObject>(child);
    Transform* parentTransform =
        parent != nullptr ? ScriptingObjectToObjectOrRaise<GameObject>(parent).QueryTransform() : nullptr;
    childObject.QueryTransform()->SetParent(parentTransform);
}

// Gives the animator the rider controller built in code (made once, kept
// for the process), rebuilding its records.
void AnimatorAttachRider(MonoObject* animator)
{
    static const animation_test::RiderController rider = animation_test::NewRiderController();
    ScriptingObjectToObjectOrRaise<Animator>(animator).SetController(rider.controller);
}
// One prepare and evaluate step of the animator alone.
void AnimatorStep(MonoObject* animator, float deltaTime)
{
    Animator* list[] = {&ScriptingObjectToObjectOrRaise<Animator>(animator)};
    Animator::UpdateAnimators(list, 1, deltaTime, true, true, deltaTime);
}
std::int32_t AnimatorStateInfoSize()
{
    return static_cast<std::int32_t>(sizeof(AnimatorStateInfo));
}
std::int32_t AnimatorStateInfoOffset(std::int32_t field)
{
    static const std::int32_t offsets[] = {
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, nameHash)),
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, pathHash)),
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, normalizedTime)),
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, length)),
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, tagHash)),
        static_cast<std::int32_t>(offsetof(AnimatorStateInfo, loop))};
    return field >= 0 && field < 6 ? offsets[field] : -1;
}

// Binds an object-reference curve's attribute on the game object's script
// component as the animator would, and writes the value through it; the
// binding's value code.
std::int32_t BindScriptReference(MonoObject* gameObject, MonoString* field, MonoObject* value)
{
    auto& target = ScriptingObjectToObjectOrRaise<GameObject>(gameObject);
    GenericBinding binding;
    GenerateGenericBinding("", kMonoBehaviourClassID, ScriptingStringToStdString(field), true, binding);
    BoundValue bound;
    const int code = BindGenericPPtrBinding(binding, *target.QueryTransform(), bound);
    if (code > 0)
        SetBoundPPtr(bound, value != nullptr ? ScriptingObjectGetInstanceID(value) : 0);
    return code;
}

// Sends the engine message of that name to the game object as the engine
// does: a managed argument as a script object, none otherwise.
void MessageSendEngine(MonoObject* target, MonoString* name, MonoObject* argument)
{
    const std::string wanted = ScriptingStringToStdString(name);
    for (const MessageIdentifier* message : MessageIdentifier::GetAllIdentifiers())
    {
        if (wanted != message->name)
            continue;
        MessageData data;
        if (argument != nullptr)
        {
            data.type = kMessageScriptObject;
            data.data = reinterpret_cast<std::intptr_t>(argument);
        }
        ScriptingObjectToObjectOrRaise<GameObject>(target).SendMessageAny(*message, data);
    }
}

// --- Objects, transforms and levels.

std::int32_t ObjectHideFlags(MonoObject* object)
{
    return ScriptingObjectToObjectOrRaise<Object>(object).GetHideFlags();
}
MonoBoolean ObjectIsPersistent(MonoObject* object)
{
    return ScriptingObjectToObjectOrRaise<Object>(object).IsPersistent();
}
std::int32_t ObjectInstanceIDInFile(MonoString* path, std::int32_t localID)
{
    return GetPersistentManager().GetInstanceIDForPath(ScriptingStringToStdString(path), localID);
}
MonoBoolean ObjectIsLoaded(std::int32_t instanceID)
{
    return InstanceIDToObjectNoLoad(instanceID) != nullptr;
}
// The native transform's own matrices and rotation, for comparison with the conversions.
ScriptingVector3 TransformPointByMatrix(MonoObject* transform, const ScriptingVector3* p)
{
    auto& t = ScriptingObjectToObjectOrRaise<Transform>(transform);
    return ToScripting(t.GetLocalToWorldMatrix().MultiplyPoint3(ToNative(*p)));
}
ScriptingVector3 InverseTransformPointByMatrix(MonoObject* transform, const ScriptingVector3* p)
{
    auto& t = ScriptingObjectToObjectOrRaise<Transform>(transform);
    return ToScripting(t.GetWorldToLocalMatrix().MultiplyPoint3(ToNative(*p)));
}
ScriptingVector3 RotateByWorldRotation(MonoObject* transform, const ScriptingVector3* v, MonoBoolean inverse)
{
    auto& t = ScriptingObjectToObjectOrRaise<Transform>(transform);
    Quaternionf q = t.GetRotation();
    if (inverse)
        q = Quaternionf(-q.x, -q.y, -q.z, q.w);
    Matrix4x4f m;
    QuaternionToMatrix(q, m);
    return ToScripting(m.MultiplyVector3(ToNative(*v)));
}
// Completes a single-level load as the loading system does.
void LevelComplete(std::int32_t index)
{
    CompleteLevelLoad(index, nullptr);
}

// --- Asynchronous operations.

// Every level load the scripts started, with one reference of our own.
std::vector<AsyncOperation*> s_LevelLoads;

std::int32_t OperationLevelLoadCount()
{
    return static_cast<std::int32_t>(s_LevelLoads.size());
}
// References on a level load besides ours.
std::int32_t OperationLevelLoadReferences(std::int32_t index)
{
    if (index < 0 || index >= OperationLevelLoadCount())
        return -1;
    return s_LevelLoads[static_cast<size_t>(index)]->GetRefCount() - 1;
}
MonoBoolean OperationLevelLoadDone(std::int32_t index)
{
    return index >= 0 && index < OperationLevelLoadCount() && s_LevelLoads[static_cast<size_t>(index)]->IsDone();
}

// An operation that only counts how many of it are alive.
std::atomic<int> s_LiveCountingOperations{0};

class CountingOperation : public AsyncOperation
{
public:
    CountingOperation() { ++s_LiveCountingOperations; }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }

protected:
    ~CountingOperation() override { --s_LiveCountingOperations; }
};

// A wrapper as LoadLevelAsync hands out, owning the only reference.
MonoObject* OperationMakeCounting()
{
    return WrapAsyncOperation(new CountingOperation);
}
std::int32_t OperationLiveCounting()
{
    return s_LiveCountingOperations.load();
}

// --- Asset bundles written by the data builder.

const char* const kBundleDescription = R"(
file "CAB-scripted"
object 1 AssetBundle
  m_Name = "scripted"
  m_PreloadTable = [ref 2, ref 3]
  m_Container[0].first = "greeting"
  m_Container[0].second.preloadIndex = 0
  m_Container[0].second.preloadSize = 1
  m_Container[0].second.asset = ref 2
  m_Container[1].first = "notes"
  m_Container[1].second.preloadIndex = 1
  m_Container[1].second.preloadSize = 1
  m_Container[1].second.asset = ref 3
  m_MainAsset.asset = ref 2
  m_RuntimeCompatibility = 1
object 2 TextAsset
  m_Name = "greeting"
  m_Script = "hello\x00world"
object 3 TextAsset
  m_Name = "notes"
  m_Script = "plain notes"
)";

// The bundle as a web stream, written by the data builder.
std::vector<std::uint8_t> BundleStream()
{
    std::vector<std::uint8_t> stream;
    DataDescription description;
    DataBuilder builder;
    std::string error;
    std::vector<std::uint8_t> file;
    if (!ParseDataDescription(kBundleDescription, description, error) || !builder.Build(description, error) ||
        !builder.WriteFile("CAB-scripted", file, error) ||
        !WriteWebStream({{"CAB-scripted", file}}, WebStreamWriteOptions{}, stream, error))
        std::fprintf(stderr, "the bundle was not written: %s\n", error.c_str());
    return stream;
}

// Kind 0: the bundle as a web stream; 1: the stream cut inside its header; 2: bytes that are no
// stream; 3: the stream cut after its header.
MonoArray* BundleBytes(std::int32_t kind)
{
    std::vector<std::uint8_t> stream = BundleStream();
    if (kind == 1)
        stream.resize(12);
    else if (kind == 3)
        stream.resize(stream.size() / 2);
    else if (kind == 2)
    {
        const std::string junk = "NotABundle";
        stream.assign(256, 0);
        std::memcpy(stream.data(), junk.data(), junk.size());
    }
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), stream.size());
    if (!stream.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), stream.data(), stream.size());
    return array;
}

// A time manager and delayed-call queue for the frame loop.
void MakeFrameLoop()
{
    SetTimeSinceStartupSource(&TestClock);
    TimeManager* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    SetManagerPtrInContext(kDelayedCallManager, ProduceObject<DelayedCallManager>());
    time->ResetTime();
    GetPlayerLoopHooks().delayedCalls = [](int mode) { GetDelayedCallManager()->Update(mode); };
    // Level loads complete in the frame loop and resume the coroutines waiting for them;
    // on this fixed clock, as in the headless player, a frame first settles
    // the loads earlier frames started, however fast the loading thread is.
    GetPlayerLoopHooks().updatePreloadManager = &UpdatePreloadingPerFrame;
    SetLoadingSettlesEachFrame(true);
    // Downloads of cached bundles move on in the frame loop.
    GetPlayerLoopHooks().updateWebStreams = &UpdateAllWebStreamLoaders;
    InstallCoroutineOperationHooks();
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();
}

struct Probe
{
    const char* name;
    const void* function;
};

#define ORVEX_PROBE(cls, fn)                                                                                           \
    Probe                                                                                                              \
    {                                                                                                                  \
        "OrvexEngine.Tests." cls "::" #fn, reinterpret_cast<const void*>(&fn)                                          \
    }

const Probe kProbes[] = {
    ORVEX_PROBE("NativeMath", Vector3Combine),
    ORVEX_PROBE("NativeMath", Vector3Dot),
    ORVEX_PROBE("NativeMath", Vector3Magnitude),
    ORVEX_PROBE("NativeMath", Vector4Lerp),
    ORVEX_PROBE("NativeMath", Vector4Scale),
    ORVEX_PROBE("NativeMath", QuaternionMultiply),
    ORVEX_PROBE("NativeMath", QuaternionRotate),
    ORVEX_PROBE("NativeMath", MatrixMultiply),
    ORVEX_PROBE("NativeMath", MatrixMultiplyPoint3x4),
    ORVEX_PROBE("NativeMath", MatrixMultiplyVector),
    ORVEX_PROBE("NativeMath", BoundsCorner),
    ORVEX_PROBE("NativeMath", BoundsSqrDistance),
    ORVEX_PROBE("LogProbe", LogStart),
    ORVEX_PROBE("LogProbe", LogStop),
    ORVEX_PROBE("LogProbe", LogEntryCount),
    ORVEX_PROBE("LogProbe", LogEntryMessage),
    ORVEX_PROBE("LogProbe", LogEntryStackTrace),
    ORVEX_PROBE("LogProbe", LogEntryType),
    ORVEX_PROBE("LogProbe", LogEntryInstanceID),
    ORVEX_PROBE("LogProbe", LogConsoleText),
    ORVEX_PROBE("PlayerProbe", PlayerQuitRequested),
    ORVEX_PROBE("PlayerProbe", PlayerScreenshotPath),
    ORVEX_PROBE("PlayerProbe", PlayerScreenshotSuperSize),
    ORVEX_PROBE("PlayerProbe", PlayerDocumentsFolder),
    ORVEX_PROBE("PlayerProbe", PlayerOpenedURLCount),
    ORVEX_PROBE("PlayerProbe", PlayerLastOpenedURL),
    ORVEX_PROBE("PlayerProbe", PlayerSetLoadedLevel),
    ORVEX_PROBE("PlayerProbe", PlayerDisplayLinkRate),
    ORVEX_PROBE("PlayerProbe", PlayerSetDevelopmentBuild),
    ORVEX_PROBE("RandomProbe", RandomSetState),
    ORVEX_PROBE("RandomProbe", RandomSeed),
    ORVEX_PROBE("RandomProbe", RandomStateWord),
    ORVEX_PROBE("AnimationProbe", GetLiveScriptCurveCount),
    ORVEX_PROBE("AnimationProbe", BindScriptReference),
    ORVEX_PROBE("AnimatorProbe", AnimatorAttachRider),
    ORVEX_PROBE("AnimatorProbe", AnimatorStep),
    ORVEX_PROBE("AnimatorProbe", AnimatorStateInfoSize),
    ORVEX_PROBE("AnimatorProbe", AnimatorStateInfoOffset),
    ORVEX_PROBE("LoopProbe", LoopRunFrames),
    ORVEX_PROBE("LoopProbe", LoopFrameCount),
    ORVEX_PROBE("LoopProbe", LoopQueuedCalls),
    ORVEX_PROBE("LoopProbe", LoopSetParent),
    ORVEX_PROBE("MessageProbe", MessageSendEngine),
    ORVEX_PROBE("ObjectProbe", ObjectHideFlags),
    ORVEX_PROBE("ObjectProbe", ObjectIsPersistent),
    ORVEX_PROBE("ObjectProbe", ObjectInstanceIDInFile),
    ORVEX_PROBE("ObjectProbe", ObjectIsLoaded),
    ORVEX_PROBE("ObjectProbe", TransformPointByMatrix),
    ORVEX_PROBE("ObjectProbe", InverseTransformPointByMatrix),
    ORVEX_PROBE("ObjectProbe", RotateByWorldRotation),
    ORVEX_PROBE("ObjectProbe", LevelComplete),
    ORVEX_PROBE("AudioProbe", AudioRender),
    ORVEX_PROBE("AudioProbe", AudioRenderOnThread),
    ORVEX_PROBE("OperationProbe", OperationLevelLoadCount),
    ORVEX_PROBE("OperationProbe", OperationLevelLoadReferences),
    ORVEX_PROBE("OperationProbe", OperationLevelLoadDone),
    ORVEX_PROBE("OperationProbe", OperationMakeCounting),
    ORVEX_PROBE("OperationProbe", OperationLiveCounting),
    ORVEX_PROBE("BundleProbe", BundleBytes),
    ORVEX_PROBE("PrefsProbe", PrefsRestart),
    ORVEX_PROBE("TagProbe", TagDefine),
    ORVEX_PROBE("PrefsProbe", PrefsBreakStore),
    ORVEX_PROBE("PrefsProbe", PrefsRepairStore),
    ORVEX_PROBE("WebProbe", WebStart),
    ORVEX_PROBE("WebProbe", WebRequestCount),
    ORVEX_PROBE("WebProbe", WebLastMethod),
    ORVEX_PROBE("WebProbe", WebLastBody),
    ORVEX_PROBE("WebProbe", WebLastHeader),
};

// The resources: a prefab with a child under "cars/red" beside a second
// object, a plain game object, and a transform whose child reference names a
// game object.
const char kResourceData[] = R"(
file "globalgamemanagers"
object 1 ResourceManager
  m_Container = []
  m_Container[0].first = "cars/red"
  m_Container[0].second = ref "resources.assets" 1
  m_Container[1].first = "cars/red"
  m_Container[1].second = ref "resources.assets" 5
  m_Container[2].first = "tracks/oval"
  m_Container[2].second = ref "resources.assets" 5
  m_Container[3].first = "broken/child"
  m_Container[3].second = ref "resources.assets" 20
  m_Container[4].first = "missing/object"
  m_Container[4].second = ref "resources.assets" 99
file "resources.assets"
object 1 GameObject
  m_Name = "Red"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 2
object 2 Transform
  m_GameObject = ref 1
  m_LocalPosition.x = 1
  m_LocalPosition.y = 2
  m_LocalPosition.z = 3
  m_Children = [ref 4]
object 3 GameObject
  m_Name = "Wheel"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 4
object 4 Transform
  m_GameObject = ref 3
  m_Father = ref 2
object 5 GameObject
  m_Name = "Oval"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 6
object 6 Transform
  m_GameObject = ref 5
object 20 GameObject
  m_Name = "Broken"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 21
object 21 Transform
  m_GameObject = ref 20
  m_Children = [ref 22]
object 22 GameObject
  m_Name = "NotATransform"
  m_IsActive = true
file "level0"
object 1 GameObject
  m_Name = "Loaded Box"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 2
object 2 Transform
  m_GameObject = ref 1
)";

bool WriteResources(const std::string& folder)
{
    DataDescription description;
    std::string error;
    DataBuilder builder;
    if (!ParseDataDescription(kResourceData, description, error) || !builder.Build(description, error) ||
        !builder.WriteAll(folder, error))
    {
        std::fprintf(stderr, "the resources were not written: %s\n", error.c_str());
        return false;
    }
    return true;
}

void LoadResourceManager()
{
    const int id = GetPersistentManager().GetInstanceIDForPath("globalgamemanagers", 1);
    if (auto* manager = dynamic_cast<ResourceManager*>(InstanceIDToObject(id)))
        SetManagerPtrInContext(kResourceManager, manager);
}

// A player with an input manager and build settings holding two levels.
void MakeSmallPlayer()
{
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    BuildSettings* build = ProduceObject<BuildSettings>();
    build->SetLevels({"Assets/Scenes/Menu.orvexscene", "Assets/Scenes/Track One.orvexscene"});
    SetManagerPtrInContext(kBuildSettingsManager, build);
    ResetLevelState(0);
    ResetTagsAndLayers();
    // A level switch destroys the scene's game objects except those kept.
    GetLevelSwitchHooks().unloadPreviousLevel = []
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjects(kGameObjectClassID, &ids, false);
        for (int id : ids)
        {
            Object* object = InstanceIDToObjectNoLoad(id);
            if (object != nullptr && !object->IsPersistent() && (object->GetHideFlags() & kHideFlagDontUnload) == 0)
                DestroyObjectHighLevel(object);
        }
    };

    InstallApplicationHooks();
    ApplicationHooks& hooks = GetApplicationHooks();
    static auto* const loadLevel = hooks.loadLevelAsync;
    hooks.loadLevelAsync = [](const std::string& name, int index, bool additive, bool mustCompleteNextFrame)
    {
        void* operation = loadLevel(name, index, additive, mustCompleteNextFrame);
        if (operation != nullptr)
        {
            s_LevelLoads.push_back(static_cast<AsyncOperation*>(operation));
            s_LevelLoads.back()->Retain();
        }
        return operation;
    };
    // Nothing leaves the test: URLs are recorded, not opened.
    GetApplicationHooks().openURL = [](const std::string& url)
    {
        s_OpenedURLs.push_back(url);
        return true;
    };
}

} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (!engine_test::HasTestAssemblyArgument(argc, argv))
        return 255;
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterAssetsClasses,
                      &RegisterAudioModuleClasses, &RegisterPhysics2DClasses, &RegisterPhysicsClassCallbacks,
                      &RegisterStreamingClasses, &RegisterLegacyAnimationClasses,
                      &RegisterAnimatorControllerClasses, &RegisterAnimatorClasses});
    // Adds the audio module's and the player's internal calls, registered when the runtime starts.
    StartAudioModule();
    StartLegacyAnimationModule();
    StartAnimatorModule();
    InstallPlayerInternalCalls();
    CreatePersistentManager();
    const engine_test::ScopedDataHome home;
    SetApplicationBundlePath(home.Path());
    const std::string data = home.Path() + "/Data";
    if (!engine_test::StartEngineScriptHost(data, ORVEX_TEST_ENGINE_ASSEMBLY))
        return 255;
    if (!WriteResources(data))
        return 255;
    LoadResourceManager();
    for (const Probe& probe : kProbes)
        mono_add_internal_call(probe.name, probe.function);
    MakeSmallPlayer();
    MakeFrameLoop();
    MakeAudio();
    engine_test::StartPhysics2DSettings();
    engine_test::StartPhysicsManager();

    const int status = monotest::ExitStatusFor(monotest::RunNUnitInDomain(GetScriptingRootDomain(), argc, argv));
    StopPreloading();
    s_Web.reset();
    return status;
}
