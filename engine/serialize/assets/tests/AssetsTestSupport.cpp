/*
 * Brings the engine up once per test process and gives the tests a folder to write data files
 * into. The environment's SetUp fills g_DataFolder and makes it the working directory, so files
 * that WriteTestFiles puts there can be named by relative path in InstanceIDInFile and in loads.
 * TearDown shuts the engine down first and releases the folder last.
 */
#include "engine/serialize/assets/tests/AssetsTestSupport.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex
{
namespace assetstest
{
template <class TransferFunction>
void Holder::Transfer(TransferFunction& transfer)
{
    // Base fields go first, then the reference, which has to be passed on here for a walk over
    // references to see it.
    Super::Transfer(transfer);
    transfer.Transfer(m_Reference, "m_Reference");
}
ORVEX_IMPLEMENT_CLASS(Holder)
} // namespace assetstest

namespace
{
std::string g_DataFolder;

class AssetsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Home = std::make_unique<engine_test::ScopedDataHome>();
        g_DataFolder = m_Home->Path();
        SetWorkingDirectory(g_DataFolder);

        // The engine's own start and shutdown, with the stand-ins as its classes.
        GetEngineServiceHooks().registerAllClasses = []
        {
            using namespace assetstest;
            RegisterCoreClassCallbacks();
            RegisterClassWithCallbacks<Texture2D>();
            RegisterClassWithCallbacks<Mesh>();
            RegisterClassWithCallbacks<Material>();
            RegisterClassWithCallbacks<AssetBundle>();
            RegisterClassWithCallbacks<Holder>();
            RegisterClassWithCallbacks<MonoBehaviour>();
            RegisterClassWithCallbacks<Shader>();
            RegisterClassWithCallbacks<Font>();
            RegisterClassWithCallbacks<ResourceManager>();
        };
        // The registration hook has to be set before the engine starts.
        CreatePersistentManager();
        InitializeEngine();
        InitializeEngineGraphics();
    }

    void TearDown() override
    {
        CleanupEngine();
        DestroyPersistentManager();
        DestroyObjectRegistries();
        m_Home.reset();
    }

private:
    std::unique_ptr<engine_test::ScopedDataHome> m_Home;
};

// Runs during static initialisation, ahead of RUN_ALL_TESTS; googletest owns the environment and
// deletes it.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new AssetsEnvironment);
} // namespace

const std::string& TestDataFolder()
{
    return g_DataFolder;
}

void WriteTestFiles(const std::string& text)
{
    DataDescription description;
    std::string error;
    // A failed ASSERT returns from this function only, so the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    ASSERT_TRUE(builder.WriteAll(g_DataFolder, error)) << error;
}

int InstanceIDInFile(const std::string& pathName, int localID)
{
    // The file need not exist yet: one test takes IDs in far.assets first and writes it
    // afterwards.
    return GetPersistentManager().GetInstanceIDForPath(pathName, localID);
}

} // namespace Orvex
