/*
 * Supplies the shared base of the persistence tests: two asset types that record what loading did
 * to them, a process-wide environment, and helpers that turn text descriptions into serialized
 * files. Before the tests run, the environment makes a temporary data folder, registers the
 * classes and creates the persistent manager that the helpers then use. Descriptions pass through
 * Parse into a DataBuilder and end up either on disk in that folder or as bytes in memory. Tests
 * clean up by destroying their objects and then forgetting their files, since the manager and the
 * folder live for the whole run.
 */
#include "engine/serialize/persistent/tests/PersistTestSupport.h"

#include "engine/base/Files.h"
#include "engine/core/ClassImplementation.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ManagerContext.h"
#include "engine/core/MessageHandler.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

template <class TransferFunction>
void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Other, "m_Other");
    // Decided at compile time: only reading transfers record the thread, so writing an asset
    // leaves the recorded one alone.
    if constexpr (TransferFunction::kIsReading)
        m_ReadThread = std::this_thread::get_id();
}
ORVEX_IMPLEMENT_CLASS(TestAsset)

void TestAsset::AwakeAfterLoad(AwakeFromLoadMode mode) { m_AwakeModes.push_back(mode); }
std::atomic<bool> g_HoldThreadAwake{false};
std::atomic<bool> g_ThreadAwakeIsHeld{false};

void TestAsset::ThreadAwake()
{
    m_ThreadAwakeThread = std::this_thread::get_id();
    // Holds only assets whose m_Value equals kHeldValue, so other assets pass straight through.
    // The loop ends when another thread clears g_HoldThreadAwake; until then g_ThreadAwakeIsHeld
    // tells that thread the hold has been reached.
    while (m_Value == kHeldValue && g_HoldThreadAwake)
    {
        g_ThreadAwakeIsHeld = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g_ThreadAwakeIsHeld = false;
}

template <class TransferFunction>
void TestImageAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Offset, "m_Offset");
    if constexpr (TransferFunction::kIsReading)
    {
        // m_Size and m_Offset must be transferred before this block, because the fetch uses the
        // values just read.
        ReadCursor& cursor = transfer.GetCursor();
        cursor.UseResourceImage(kResourceImage);
        const std::uint8_t* data = cursor.FetchResourceImageData(m_Offset, m_Size);
        // A null result gives the range null to null, which empties m_Pixels. Adding m_Size is
        // done only for a real pointer.
        m_Pixels.assign(data, data != nullptr ? data + m_Size : data);
    }
}
ORVEX_IMPLEMENT_CLASS(TestImageAsset)

namespace persisttest
{
#define ORVEX_IMPLEMENT_TEST_MANAGER(Name)   \
    ORVEX_TRANSFER_BASE_FIELDS_ONLY(Name)    \
    ORVEX_IMPLEMENT_CLASS(Name)
ORVEX_IMPLEMENT_TEST_MANAGER(PlayerSettings)
ORVEX_IMPLEMENT_TEST_MANAGER(InputManager)
ORVEX_IMPLEMENT_TEST_MANAGER(TimeManager)
ORVEX_IMPLEMENT_TEST_MANAGER(BuildSettings)
ORVEX_IMPLEMENT_TEST_MANAGER(GraphicsSettings)
ORVEX_IMPLEMENT_TEST_MANAGER(QualitySettings)
ORVEX_IMPLEMENT_TEST_MANAGER(RenderSettings)
} // namespace persisttest

namespace
{
std::string g_DataFolder;

class PersistEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvex-persist-XXXXXX";
        // mkdtemp replaces the six X characters in the local array and returns that array; the
        // string copies it so that the path outlives SetUp.
        g_DataFolder = mkdtemp(pattern);
        setenv("ORVEX_DATA_HOME", g_DataFolder.c_str(), 1);
        // Relative names such as "scene.assets" then lead to the files that the helpers write into
        // this folder.
        SetWorkingDirectory(g_DataFolder);

        using namespace persisttest;
        RegisterCoreClassCallbacks();
        RegisterClassWithCallbacks<TestAsset>();
        RegisterClassWithCallbacks<TestImageAsset>();
        RegisterClassWithCallbacks<PlayerSettings>();
        RegisterClassWithCallbacks<InputManager>();
        RegisterClassWithCallbacks<TimeManager>();
        RegisterClassWithCallbacks<BuildSettings>();
        RegisterClassWithCallbacks<GraphicsSettings>();
        RegisterClassWithCallbacks<QualitySettings>();
        RegisterClassWithCallbacks<RenderSettings>();
        // Runs after the registrations above, so that the test classes are initialized together
        // with the core ones. The persistent manager is created last.
        Object::InitializeAllClasses();
        CreateMessageRegistry();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        BuildMessageRegistry();
        InitializeManagerContext();
        CreatePersistentManager();
    }

    void TearDown() override
    {
        DestroyPersistentManager();
        ClearManagerContext();
        CallCleanupClassCallbacks();
        DestroyObjectRegistries();
        // The error_code overload reports failure through its argument instead of throwing, so a
        // failed removal does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(g_DataFolder, ignored);
    }
};

// Runs during static initialization, before the tests start. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PersistEnvironment);

DataDescription Parse(const std::string& text)
{
    DataDescription description;
    std::string error;
    EXPECT_TRUE(ParseDataDescription(text, description, error)) << error;
    return description;
}
} // namespace

const std::string& TestDataFolder() { return g_DataFolder; }

void WriteTestFiles(const std::string& description)
{
    DataBuilder builder;
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for fatal
    // failures itself.
    ASSERT_TRUE(builder.Build(Parse(description), error)) << error;
    ASSERT_TRUE(builder.WriteAll(g_DataFolder, error)) << error;
}

std::vector<std::uint8_t> BuildFileBytes(const std::string& description, const std::string& pathName)
{
    DataBuilder builder;
    std::string error;
    std::vector<std::uint8_t> bytes;
    // EXPECT is used because ASSERT can only stand in functions returning void. After a failure
    // the caller still receives a vector, possibly empty.
    EXPECT_TRUE(builder.Build(Parse(description), error)) << error;
    EXPECT_TRUE(builder.WriteFile(pathName, bytes, error)) << error;
    return bytes;
}

void WriteBytes(const std::string& pathName, const std::vector<std::uint8_t>& bytes)
{
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), AppendPathName(g_DataFolder, pathName)));
}

void DestroyAllObjectsOf(int classID)
{
    // The pointers are gathered first, so destroying objects does not disturb the search that
    // finds them.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    for (Object* object : objects)
        DestroySingleObject(object);
}

void ForgetFiles(const std::vector<std::string>& pathNames)
{
    for (const std::string& pathName : pathNames)
    {
        // Closes the stream and also drops the path's instance IDs, so a later test using the same
        // name does not meet earlier mappings.
        GetPersistentManager().UnloadStream(pathName);
        GetPersistentManager().ForgetInstanceIDsOfPath(pathName);
    }
}
