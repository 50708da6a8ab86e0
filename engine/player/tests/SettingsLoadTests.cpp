/*
 * Writes a small data file from a text description, loads one settings object from it and checks
 * that bad stored values come out corrected. Load does the whole path: parse, build, write into
 * the temporary home, then look the object up by file name and local id. The fixture makes that
 * home the working directory, because the file is asked for by its bare name.
 */
#include "engine/base/Files.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/DataDescription.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{
// Settings read from a damaged data file, through the persistent manager as
// the player reads them.
class SettingsLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetWorkingDirectory();
        SetWorkingDirectory(m_Home.Path());
        CreatePersistentManager();
    }

    void TearDown() override
    {
        // Loaded objects go before the manager they came from. The working directory is restored
        // here because m_Home, a member, deletes its folder only after TearDown.
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        DestroyPersistentManager();
        SetWorkingDirectory(m_Previous);
    }

    template <class T>
    T* Load(const std::string& description, int localID)
    {
        DataDescription parsed;
        std::string error;
        EXPECT_TRUE(ParseDataDescription(description, parsed, error)) << error;
        DataBuilder builder;
        EXPECT_TRUE(builder.Build(parsed, error)) << error;
        EXPECT_TRUE(builder.WriteAll(m_Home.Path(), error)) << error;
        Object* object = InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("mainData", localID));
        if (object != nullptr)
            m_Loaded.push_back(object);
        // An object of another class gives null, which the callers catch with ASSERT_NE. It is
        // already in m_Loaded by then, so it is still destroyed.
        return dynamic_cast<T*>(object);
    }

    engine_test::ScopedDataHome m_Home;
    std::string m_Previous;
    std::vector<Object*> m_Loaded;
};

TEST_F(SettingsLoadTest, AStoredFixedTimestepOfZeroIsClampedBeforeTheManagerUsesIt)
{
    auto* time = Load<TimeManager>(R"(
file "mainData"
object 1 TimeManager
  Fixed Timestep = 0
  Maximum Allowed Timestep = 0
)",
                                   1);
    ASSERT_NE(time, nullptr);
    // Zero is raised to the lower bound of 0.0001, and the stored maximum of 0 must follow, since
    // it may not be below the fixed step.
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.0001f);
    EXPECT_GE(time->GetMaximumDeltaTime(), time->GetFixedDeltaTime());
}

TEST_F(SettingsLoadTest, AnEmptyQualityLevelListLoadsAsOneLevelWithAValidIndex)
{
    auto* quality = Load<QualitySettings>(R"(
file "mainData"
object 1 QualitySettings
  m_CurrentQuality = 4
  m_QualitySettings = []
)",
                                          1);
    ASSERT_NE(quality, nullptr);
    ASSERT_EQ(quality->GetLevelCount(), 1);
    // The stored index 4 has nothing to point at in a list of one level, so it must fall back to
    // 0.
    EXPECT_EQ(quality->GetCurrentIndex(), 0);
    EXPECT_EQ(quality->GetCurrent().name, "Good");
}
} // namespace
} // namespace Orvex
