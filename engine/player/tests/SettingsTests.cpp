/*
 * Tests the player, build and quality settings objects: defaults, clamps, stored byte layout and
 * type trees. Most load tests go through Reload, which writes one object to bytes, lets the test
 * alter them and runs the load steps on a second object, so corrections made on load show up there
 * and not in the source. Produced ties the life of such an object to a scope. The quality tests
 * also touch process-wide targets and player preferences, which their fixture resets or redirects
 * around each test.
 */
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"

#include "engine/base/StringUtils.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/transfer/FieldRenaming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Orvex
{
using engine_test::ConsoleCapture;
using engine_test::ScopedDataHome;

namespace
{

// Owns one engine object for the length of a scope. It should not be copied, because each copy
// would destroy the same object.
template <class T>
struct Produced
{
    Produced() : object(ProduceObject<T>()) {}
    ~Produced() { DestroySingleObject(object); }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

// Writes the object, lets `edit` change the bytes, reads them into a fresh one
// and runs the load steps.
template <class T, class Edit>
void Reload(T& source, T& destination, Edit edit)
{
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    edit(bytes);
    ReadObjectFromVector(destination, bytes);
    // The check comes before the awake step, so that step works on values that are already
    // corrected.
    destination.CheckConsistency();
    destination.AwakeAfterLoad(kAwakeFromFile);
}

// Looks only at the direct children and returns the first match. A missing field gives null, so
// callers assert on the result before they use it.
const TypeTree* FindField(const TypeTree& tree, const char* name)
{
    for (const TypeTree& child : tree.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

TEST(PlayerSettings, DefaultsSurviveARoundTrip)
{
    Produced<PlayerSettings> source, loaded;
    Reload(*source, *loaded, [](std::vector<std::uint8_t>&) {});
    EXPECT_EQ(loaded->GetDefaultScreenOrientation(), 4);
    EXPECT_EQ(loaded->GetAccelerometerFrequency(), 60);
    EXPECT_EQ(loaded->GetMobileRenderingPath(), 1);
    EXPECT_TRUE(loaded->GetEnableHWStatistics());
    EXPECT_TRUE(loaded->GetUse24BitDepthBuffer());
    EXPECT_FALSE(loaded->GetRunInBackground());
    EXPECT_EQ(loaded->GetBundleIdentifier(), "com.Company.ProductName");
    // Orientations run from 0 to 3; QueriesAndClamps covers the values on either side of that
    // range.
    for (int orientation = 0; orientation < 4; ++orientation)
        EXPECT_TRUE(loaded->GetAutorotationAllowed(orientation));

    TypeTree tree;
    GenerateTypeTree(*source, tree);
    EXPECT_EQ(tree.m_Type, "PlayerSettings");
    EXPECT_EQ(tree.m_Version, 3);
    ASSERT_NE(FindField(tree, "defaultCursor"), nullptr);
    EXPECT_EQ(FindField(tree, "defaultCursor")->m_Type, "PPtr<Texture2D>");
    ASSERT_NE(FindField(tree, "m_SupportedAspectRatios"), nullptr);
    EXPECT_EQ(FindField(tree, "m_SupportedAspectRatios")->m_Children.size(), 5u);
}

TEST(PlayerSettings, OlderTargetResolutionNumbersAreConverted)
{
    // Bool, three bytes of padding, then four ints: the fourth is targetResolution.
    constexpr std::size_t kOffset = 16;
    // The offset is 4 + 3 * 4 = 16. Each row holds the stored number and the one expected after
    // loading: 1 becomes 6 and 2 becomes 0, while 3 and 0 stay as they are.
    const int rows[][2] = {{1, 6}, {2, 0}, {3, 3}, {0, 0}};
    for (const auto& row : rows)
    {
        // A new pair for each row keeps one conversion from influencing the next.
        Produced<PlayerSettings> source, loaded;
        Reload(*source, *loaded,
               [&](std::vector<std::uint8_t>& bytes) { std::memcpy(bytes.data() + kOffset, &row[0], 4); });
        EXPECT_EQ(loaded->GetTargetResolution(), row[1]) << "stored " << row[0];
    }
}

TEST(PlayerSettings, OlderWebScreenFieldNamesAreRegistered)
{
    // The lookup goes by class and current field name, and the result holds the older names:
    // defaultScreenWidthWeb is accepted for defaultWebScreenWidth.
    const auto* width = GetFieldRenamingTable().Find("PlayerSettings", "defaultWebScreenWidth");
    const auto* height = GetFieldRenamingTable().Find("PlayerSettings", "defaultWebScreenHeight");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(width->count("defaultScreenWidthWeb"), 1u);
    EXPECT_EQ(height->count("defaultScreenHeightWeb"), 1u);
}

TEST(PlayerSettings, QueriesAndClamps)
{
    Produced<PlayerSettings> settings;
    {
        // The capture sits in its own block, so it counts just the two refused queries, one above
        // and one below the range.
        ConsoleCapture capture;
        EXPECT_FALSE(settings->GetAutorotationAllowed(4));
        EXPECT_FALSE(settings->GetAutorotationAllowed(-1));
        EXPECT_EQ(capture.Count("orientation out of range"), 2);
    }
    // The rendering path and the colour space follow the web screen size (960, 600).
    Produced<PlayerSettings> loaded;
    Reload(*settings, *loaded,
           [](std::vector<std::uint8_t>& bytes)
           {
               const std::int32_t webSize[2] = {960, 600}, path = 7, colorSpace = 1;
               // Searching for the eight bytes of the pair finds the place without a fixed offset,
               // which would shift whenever a field before it changed size.
               const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const std::uint8_t*>(webSize),
                                           reinterpret_cast<const std::uint8_t*>(webSize) + 8);
               // A failed assertion leaves only this lambda, which must return void for ASSERT_NE
               // to compile. Reload would then carry on with unchanged bytes.
               ASSERT_NE(at, bytes.end());
               const std::size_t offset = static_cast<std::size_t>(at - bytes.begin()) + 8;
               // The path sits right behind the pair. The colour space is written 8 bytes further
               // on, so the four-byte field between them keeps its value.
               std::memcpy(bytes.data() + offset, &path, 4);
               std::memcpy(bytes.data() + offset + 8, &colorSpace, 4);
           });
    // The stored path 7 is above the range and comes back as 2. The colour space 1 is in range and
    // is kept.
    EXPECT_EQ(loaded->GetRenderingPath(), 2);
    EXPECT_EQ(loaded->GetActiveColorSpace(), 1);
    EXPECT_EQ(loaded->GetDesiredColorSpace(true), 1);
    // The stored colour space is answered only when the argument is true; with false the result is
    // 0.
    EXPECT_EQ(loaded->GetDesiredColorSpace(false), 0);
}

TEST(BuildSettings, LevelNamesAndDataFiles)
{
    Produced<BuildSettings> build;
    EXPECT_EQ(build->GetLevelCount(), 1); // never without a level 0
    EXPECT_EQ(build->GetLevelDataFileName(0), "mainData");
    EXPECT_EQ(build->GetLevelName(0), "");

    build->SetLevels({"Scenes/Main.a", "Scenes/Race.a", "Scenes/a.b/level"});
    // Level 0 lives in mainData and level n in "level" plus n - 1, so index 2 gives level1. An
    // index outside the list gives an empty name, not an error.
    EXPECT_EQ(build->GetLevelDataFileName(0), "mainData");
    EXPECT_EQ(build->GetLevelDataFileName(1), "level0");
    EXPECT_EQ(build->GetLevelDataFileName(2), "level1");
    EXPECT_EQ(build->GetLevelDataFileName(-1), "");
    EXPECT_EQ(build->GetLevelDataFileName(3), "");
    // The name is the last path part without its extension. In the third path the dot belongs to
    // the folder a.b, so nothing is cut from "level".
    EXPECT_EQ(build->GetLevelName(0), "Main");
    EXPECT_EQ(build->GetLevelName(1), "Race");
    EXPECT_EQ(build->GetLevelName(2), "level");
    EXPECT_EQ(build->GetLevelName(3), "");
    // The search ignores case, so "race" finds Race at index 1. An unknown name gives -1.
    EXPECT_EQ(build->GetLevelIndex("race"), 1);
    EXPECT_EQ(build->GetLevelIndex("Podium"), -1);
}

TEST(BuildSettings, StoredFormRoundTrips)
{
    Produced<BuildSettings> source, loaded;
    source->SetLevels({"Scenes/Main.a", "Scenes/Race.a"});
    // The ids are set in descending order and must both be found after loading. An id that was not
    // set, such as 5, answers 0.
    source->SetClassHash(114, 0xABCD);
    source->SetClassHash(4, 0x1234);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    ReadObjectFromVector(*loaded, bytes);
    loaded->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_EQ(loaded->GetLevelDataFileName(1), "level0");
    EXPECT_EQ(loaded->GetClassHash(4), 0x1234u);
    EXPECT_EQ(loaded->GetClassHash(114), 0xABCDu);
    EXPECT_EQ(loaded->GetClassHash(5), 0u);
    EXPECT_EQ(loaded->GetVersion(), "1.6.0");
    EXPECT_EQ(loaded->GetNumericVersion(), ParseVersionNumber("1.6.0"));
    EXPECT_TRUE(loaded->HasShadows());
    EXPECT_TRUE(loaded->UsesOnMouseEvents());

    TypeTree tree;
    GenerateTypeTree(*source, tree);
    EXPECT_EQ(tree.m_Type, "BuildSettings");
    const TypeTree* hashes = FindField(tree, "runtimeClassHashes");
    ASSERT_NE(hashes, nullptr);
    EXPECT_EQ(hashes->m_Type, "map");
}

class QualitySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The targets are shared by the whole process, so they are emptied before and after each
        // test. A lambda left behind would be called by later tests.
        GetQualitySettingsTargets() = QualitySettingsTargets{};
        gReapplied = 0;
    }
    void TearDown() override { GetQualitySettingsTargets() = QualitySettingsTargets{}; }

    static inline int gReapplied = 0;
    // SetQualityLevel stores the choice in the player preferences, so each test needs a home of
    // its own or it would start from the choice of another.
    ScopedDataHome m_Home;
};

TEST_F(QualitySettingsTest, DefaultLevels)
{
    Produced<QualitySettings> quality;
    ASSERT_EQ(quality->GetLevelCount(), 6);
    EXPECT_EQ(quality->GetCurrentIndex(), 3);
    EXPECT_EQ(quality->GetCurrent().name, "Good");
    EXPECT_EQ(quality->GetLevels()[5].name, "Fantastic");
    EXPECT_EQ(quality->GetLevels()[5].particleRaycastBudget, 4096);
    EXPECT_FLOAT_EQ(quality->GetShadowDistance(), 40.0f);
}

TEST_F(QualitySettingsTest, LoadingClampsEveryLevel)
{
    Produced<QualitySettings> source, loaded;
    QualitySetting& level = source->EditLevels()[0];
    // One bad value per setting: 3 cascades and 3 blend weights come back as 2, a shadow distance
    // of -5 as 0 and a LOD level of 9 as 7.
    level.shadowCascades = 3;
    level.blendWeights = 3;
    source->EditLevels()[1].shadowDistance = -5;
    source->EditLevels()[2].maximumLODLevel = 9;
    // Each row holds the value set and the value expected. The result is the largest of 0, 2, 4
    // and 8 that does not exceed the stored value, so 3 gives 2, 6 gives 4 and 16 gives 8.
    const int antiAliasing[][2] = {{3, 2}, {6, 4}, {16, 8}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        source->EditLevels()[static_cast<std::size_t>(i)].antiAliasing = antiAliasing[i][0];
    Reload(*source, *loaded, [](std::vector<std::uint8_t>&) {});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded->GetLevels()[static_cast<std::size_t>(i)].antiAliasing, antiAliasing[i][1]);
    EXPECT_EQ(loaded->GetLevels()[0].shadowCascades, 2);
    EXPECT_EQ(loaded->GetLevels()[0].blendWeights, 2);
    EXPECT_EQ(loaded->GetLevels()[1].shadowDistance, 0.0f);
    EXPECT_EQ(loaded->GetLevels()[2].maximumLODLevel, 7);
}

TEST_F(QualitySettingsTest, TypeTreeCarriesTheStoredFlagsAndVersions)
{
    Produced<QualitySettings> settings;
    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    EXPECT_EQ(tree.m_Version, 5);
    const TypeTree* current = FindField(tree, "m_CurrentQuality");
    const TypeTree* levels = FindField(tree, "m_QualitySettings");
    const TypeTree* stripped = FindField(tree, "m_StrippedMaximumLODLevel");
    ASSERT_TRUE(current != nullptr && levels != nullptr && stripped != nullptr);
    EXPECT_EQ(current->m_MetaFlag & 0x800, 0x800);
    EXPECT_EQ(levels->m_MetaFlag & 0x800, 0x800);
    EXPECT_EQ(stripped->m_MetaFlag & 0x800, 0);

    // vector -> Array -> (size, data): the element record.
    ASSERT_EQ(levels->m_Children.size(), 1u);
    const TypeTree& array = levels->m_Children.front();
    ASSERT_EQ(array.m_Children.size(), 2u);
    const TypeTree& level = array.m_Children.back();
    EXPECT_EQ(level.m_Type, "QualitySetting");
    EXPECT_EQ(level.m_Version, 2);
    for (const TypeTree& field : level.m_Children)
    {
        // The mask keeps the low twelve bits, so higher flags are not compared. Among the fields
        // of a level, softVegetation alone also has bit 0 set.
        const int expected = field.m_Name == "softVegetation" ? 0x801 : 0x800;
        EXPECT_EQ(field.m_MetaFlag & 0xfff, expected) << field.m_Name;
    }
}

TEST_F(QualitySettingsTest, EmptyListBecomesOneGoodLevel)
{
    Produced<QualitySettings> source, loaded;
    // The source still carries the default index 3, which no longer fits once the list is empty,
    // so loading has to bring it to 0.
    source->EditLevels().clear();
    Reload(*source, *loaded, [](std::vector<std::uint8_t>&) {});
    ASSERT_EQ(loaded->GetLevelCount(), 1);
    EXPECT_EQ(loaded->GetCurrent().name, "Good");
    EXPECT_EQ(loaded->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, StoredSizesAreTwelveBytesAndSixtyFourALevel)
{
    struct Case
    {
        std::vector<std::string> names;
        std::size_t bytes;
    };
    // The fixed part takes 12 bytes and a level with an empty name 64. Name bytes are padded to a
    // multiple of four, so "abc" and "abcd" both add 4 and come to 80.
    const Case cases[] = {
        {{}, 12},
        {{""}, 12 + 64},
        {{"", ""}, 12 + 2 * 64},
        {{"abc"}, 12 + 64 + 4}, // three name bytes and one of padding
        {{"abcd"}, 12 + 64 + 4},
    };
    for (const Case& c : cases)
    {
        Produced<QualitySettings> settings;
        // The settings start with six levels, so this cuts the list down to the size of the case.
        // The names are then overwritten, because their length is part of the count.
        settings->EditLevels().resize(c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i)
            settings->EditLevels()[i].name = c.names[i];
        std::vector<std::uint8_t> bytes;
        WriteObjectToVector(*settings, bytes);
        EXPECT_EQ(c.bytes, bytes.size()) << c.names.size() << " levels";
    }
}

TEST_F(QualitySettingsTest, ThePlayersChoiceIsRestoredAndRemembered)
{
    // The preference has to be set before the load, which is when it is read. With four levels
    // left, 9 is too high and the index must end at the last one, 3.
    PlayerPrefs::SetInt("OrvexGraphicsQuality", 9);
    Produced<QualitySettings> source, loaded;
    source->EditLevels().resize(4);
    Reload(*source, *loaded, [](std::vector<std::uint8_t>&) {});
    EXPECT_EQ(loaded->GetCurrentIndex(), 3);

    // A negative index becomes 0, and the preference holds that corrected index, not the -5 that
    // was asked for.
    loaded->SetQualityLevel(-5, false);
    EXPECT_EQ(loaded->GetCurrentIndex(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -1), 0);

    // A preference that is not an integer keeps the stored index.
    PlayerPrefs::SetString("OrvexGraphicsQuality", "high");
    Produced<QualitySettings> again;
    Reload(*source, *again, [](std::vector<std::uint8_t>&) {});
    EXPECT_EQ(again->GetCurrentIndex(), 3);
}

TEST_F(QualitySettingsTest, ExpensiveChangesReapplyTheResolutionOnlyWhenNeeded)
{
    GetQualitySettingsTargets().reapplyResolution = [] { ++gReapplied; };
    Produced<QualitySettings> quality;
    quality->EditLevels()[4].shadowDistance = 1; // 4 and 5 differ only in cascades and distance
    quality->EditLevels()[4].shadowCascades = 4;
    quality->SetQualityLevel(3, true); // antialiasing 0 ...
    EXPECT_EQ(gReapplied, 0);          // same level: nothing differs
    quality->SetQualityLevel(4, true); // ... to 2
    EXPECT_EQ(gReapplied, 1);
    // Level 5 differs from level 4 only in its shadow values, so an expensive change is allowed
    // here but no new resolution is needed.
    quality->SetQualityLevel(5, true);
    EXPECT_EQ(gReapplied, 1);
    // With false as the second argument the expensive changes are left out, so the count stays at
    // 1.
    quality->SetQualityLevel(0, false);
    EXPECT_EQ(gReapplied, 1);
}

TEST_F(QualitySettingsTest, AppliedValuesReachTheirTargets)
{
    // Statics can be used inside the lambdas without a capture. They start at -1, which is none of
    // the expected values, so a target that is not called fails the test.
    static int aniso = -1, textureLimit = -1, maxLOD = -1;
    static float bias = -1;
    QualitySettingsTargets& targets = GetQualitySettingsTargets();
    targets.setAnisotropicFiltering = [](int mode) { aniso = mode; };
    targets.setMasterTextureLimit = [](int limit) { textureLimit = limit; };
    targets.setLODSettings = [](float b, int level) { bias = b, maxLOD = level; };
    Produced<QualitySettings> quality;
    quality->SetQualityLevel(0, false);
    EXPECT_EQ(aniso, 0);
    EXPECT_EQ(textureLimit, 1);
    EXPECT_FLOAT_EQ(bias, 0.3f);
    EXPECT_EQ(maxLOD, 0);
    // The setter follows the same rule as loading: 3 blend weights become 2.
    quality->SetCurrentBlendWeights(3);
    EXPECT_EQ(quality->GetCurrent().blendWeights, 2);
}

} // namespace

} // namespace Orvex
