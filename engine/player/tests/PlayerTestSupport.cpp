/*
 * Starts the engine's object model once per test process and gives tests a hand-driven clock,
 * console capture, a throwaway data home and game object helpers. The environment installs
 * ReadClock and CaptureConsole as hooks, so SetClock and ConsoleCapture reach engine code through
 * the globals gClock and gCaptured. All ConsoleCapture objects share one text buffer and one
 * nesting depth, both guarded by gCaptureMutex.
 */
#include "engine/player/tests/PlayerTestSupport.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/StringUtils.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/ManagerContext.h"
#include "engine/core/MessageHandler.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/TimeSinceStartup.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace player_test
{
namespace
{

std::atomic<double> gClock{1000.0};

double ReadClock()
{
    return gClock.load();
}

Mutex gCaptureMutex;
int gCaptureDepth = 0;
std::string gCaptured;

int CaptureConsole(int, const char* format, va_list args)
{
    // Formatting walks a copy because reading a va_list uses it up and the caller may still need
    // its own. The text is built before the lock, so the mutex is held only for the append.
    va_list copy;
    va_copy(copy, args);
    const std::string text = FormatStringV(format, copy);
    va_end(copy);
    Mutex::AutoLock lock(gCaptureMutex);
    if (gCaptureDepth > 0)
        gCaptured += text;
    return 1;
}

class PlayerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // No test may reach the real home folder, even one that forgets its own data home.
        m_Home = std::make_unique<ScopedDataHome>();
        SetTimeSinceStartupSource(&ReadClock);
        SetConsolePrintHook(&CaptureConsole);
        // Order matters from here on: the registries exist before class callbacks are registered,
        // and the message registry is built only after the class callbacks have run.
        CreateObjectRegistries();
        RegisterCoreClassCallbacks();
        RegisterPlayerClassCallbacks();
        Object::InitializeAllClasses();
        InitializeManagerContext();
        CreateMessageRegistry();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        BuildMessageRegistry();
    }

    void TearDown() override
    {
        // Class cleanup runs while the registries still exist. The temporary home goes last, so
        // nothing written during cleanup lands in the real one.
        CallCleanupClassCallbacks();
        DestroyObjectRegistries();
        m_Home.reset();
    }

private:
    std::unique_ptr<ScopedDataHome> m_Home;
};

// The registration runs during static initialization, before main can start the tests. gtest takes
// ownership of the environment and deletes it.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

} // namespace

Orvex::GameObject& NewGameObject(const char* name, Transform* parent, bool activate)
{
    Orvex::GameObject* gameObject = ProduceObject<Orvex::GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    Transform* transform = ProduceObject<Transform>();
    gameObject->AddComponentInternal(*transform);
    if (parent != nullptr)
        transform->SetParent(parent, kLocalPositionStays);
    if (activate)
        gameObject->Activate();
    return *gameObject;
}

void DestroyHierarchy(Orvex::GameObject& gameObject)
{
    if (Transform* transform = gameObject.QueryTransform())
    {
        while (transform->GetChildrenCount() > 0)
        {
            Transform* child = transform->GetChild(transform->GetChildrenCount() - 1);
            // Unlinking the child before the recursion makes the count drop by one each round,
            // which is what ends the loop.
            transform->EraseChild(*child);
            DestroyHierarchy(child->GetGameObject());
        }
        transform->RemoveFromParent(false);
    }
    gameObject.Deactivate(kDeactivateDestroyingGameObject);
    gameObject.WillDestroyGameObject();
    while (gameObject.GetComponentCount() > 0)
    {
        Orvex::Component* component = gameObject.GetComponentAtIndex(0);
        // The component leaves the list before it is destroyed, so the game object does not hold a
        // pointer to a dead component.
        gameObject.RemoveComponentAtIndex(0);
        DestroySingleObject(component);
    }
    DestroySingleObject(&gameObject);
}

void SetClock(double seconds)
{
    gClock.store(seconds);
}

void AdvanceClock(double seconds)
{
    gClock.store(gClock.load() + seconds);
}

ConsoleCapture::ConsoleCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    // Only the outermost capture clears the text. A nested one appends to the same buffer and so
    // also sees what was printed before it began.
    if (gCaptureDepth++ == 0)
        gCaptured.clear();
}

ConsoleCapture::~ConsoleCapture()
{
    Mutex::AutoLock lock(gCaptureMutex);
    --gCaptureDepth;
}

std::string ConsoleCapture::Text() const
{
    Mutex::AutoLock lock(gCaptureMutex);
    return gCaptured;
}

int ConsoleCapture::Count(const std::string& text) const
{
    const std::string all = Text();
    int count = 0;
    // The search resumes behind the whole match, so overlaps count once: "aa" in "aaa" gives 1.
    // The text must not be empty, since its length is what moves the search on.
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}

ScopedDataHome::ScopedDataHome()
{
    char pattern[] = "/tmp/orvex-player-XXXXXX";
    // mkdtemp replaces the X's in place, hence the writable array. Without a folder of their own
    // the tests would fall back on another data home, so the process stops.
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    m_Path = pattern;
    if (const char* previous = std::getenv("ORVEX_DATA_HOME"))
        m_Previous = previous;
    setenv("ORVEX_DATA_HOME", m_Path.c_str(), 1);
    platform::UserDefaults::ResetStandard();
}

ScopedDataHome::~ScopedDataHome()
{
    platform::UserDefaults::ResetStandard();
    if (m_Previous.empty())
        unsetenv("ORVEX_DATA_HOME");
    else
        setenv("ORVEX_DATA_HOME", m_Previous.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

} // namespace player_test
