/*
 * Supplies the asset classes, the global environment and the file helpers that the persistence
 * tests run on. The environment makes a temporary folder the working directory, sets up the engine
 * classes and creates the persistent manager, then undoes this in reverse order. The helpers turn
 * a textual description into files in that folder or into bytes, which tests load through the
 * manager. While they load, the assets record threads, modes and values in their own fields for a
 * test to inspect.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/base/Files.h"
#include "engine/core/object/ClassImplementation.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Orvex
{
template <class TransferFunction>
void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Other, "m_Other");
    // Compiled into reading transfers alone, so writing an asset leaves its recorded thread as it
    // was.
    if constexpr (TransferFunction::kIsReading)
    {
        m_ReadThread = std::this_thread::get_id();
        // Value and reference must both have been transferred before this point. With 77 the
        // lookup happens inside the read of this object, so it can start a nested load.
        if (m_Value == kLooksUpValue)
            (void)m_Other.Get();
    }
}
ORVEX_IMPLEMENT_CLASS(TestAsset)

void TestAsset::CheckConsistency()
{
    // Counts calls, not changed values: a value of 5 stays 5 and still adds one.
    ++m_Repairs;
    if (m_Value < 0)
        m_Value = 0;
}

void TestAsset::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The two vectors grow together, so entry i of one belongs to entry i of the other.
    m_AwakeModes.push_back(mode);
    m_ValuesSeenByAwake.push_back(m_Value);
}
std::atomic<bool> g_HoldThreadAwake{false};
std::atomic<bool> g_ThreadAwakeIsHeld{false};

void TestAsset::ThreadAwake()
{
    m_ThreadAwakeThread = std::this_thread::get_id();
    // Waits in steps of 1 ms while the value is 99 and the hold flag is set. A test can set the
    // flag, start a load, wait for g_ThreadAwakeIsHeld, and clear the flag to let the thread go
    // on.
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
        ReadCursor& cursor = transfer.GetCursor();
        cursor.UseResourceImage(kResourceImage);
        const std::uint8_t* data = cursor.FetchResourceImageData(m_Offset, m_Size);
        // When the fetch gives null, both ends of the range are null and m_Pixels becomes empty;
        // the condition avoids adding m_Size to a null pointer.
        m_Pixels.assign(data, data != nullptr ? data + m_Size : data);
    }
}
ORVEX_IMPLEMENT_CLASS(TestImageAsset)

namespace
{
std::string g_DataFolder;

void RegisterPersistTestClasses()
{
    using namespace persisttest;
    RegisterClassWithCallbacks<TestAsset>();
    RegisterClassWithCallbacks<TestImageAsset>();
    RegisterClassWithCallbacks<PlayerSettings>();
    RegisterClassWithCallbacks<InputManager>();
    RegisterClassWithCallbacks<TimeManager>();
    RegisterClassWithCallbacks<BuildSettings>();
    RegisterClassWithCallbacks<GraphicsSettings>();
    RegisterClassWithCallbacks<QualitySettings>();
    RegisterClassWithCallbacks<RenderSettings>();
}

class PersistEnvironment : public engine_test::EngineClassesEnvironment
{
public:
    PersistEnvironment() : EngineClassesEnvironment({&RegisterPersistTestClasses}) {}

    void SetUp() override
    {
        // The folder must exist and be the working directory before the manager is created, as
        // relative path names resolve there.
        m_Home = std::make_unique<engine_test::ScopedDataHome>();
        g_DataFolder = m_Home->Path();
        SetWorkingDirectory(g_DataFolder);
        EngineClassesEnvironment::SetUp();
        CreatePersistentManager();
    }

    void TearDown() override
    {
        DestroyPersistentManager();
        EngineClassesEnvironment::TearDown();
        m_Home.reset();
    }

private:
    std::unique_ptr<engine_test::ScopedDataHome> m_Home;
};

// The initializer of this otherwise unused variable registers the environment before the tests
// run; GoogleTest takes ownership of the object.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PersistEnvironment);

DataDescription Parse(const std::string& text)
{
    DataDescription description;
    std::string error;
    // EXPECT is used because the ASSERT macros need a function returning void; after a failure the
    // description is returned as the parser left it.
    EXPECT_TRUE(ParseDataDescription(text, description, error)) << error;
    return description;
}
} // namespace

const std::string& TestDataFolder()
{
    return g_DataFolder;
}

void WriteTestFiles(const std::string& description)
{
    DataBuilder builder;
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling test carries on.
    ASSERT_TRUE(builder.Build(Parse(description), error)) << error;
    ASSERT_TRUE(builder.WriteAll(g_DataFolder, error)) << error;
}

std::vector<std::uint8_t> BuildFileBytes(const std::string& description, const std::string& pathName)
{
    DataBuilder builder;
    std::string error;
    std::vector<std::uint8_t> bytes;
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
    std::vector<Object*> objects;
    // The pointers are gathered first, so that no object is destroyed during the search.
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    for (Object* object : objects)
        DestroySingleObject(object);
}

void ForgetFiles(const std::vector<std::string>& pathNames)
{
    for (const std::string& pathName : pathNames)
    {
        GetPersistentManager().UnloadStream(pathName);
        GetPersistentManager().ForgetInstanceIDsOfPath(pathName);
    }
}

} // namespace Orvex
