/*
 * Runs text descriptions of data files through the parser, the builder and the dump, and checks
 * the bytes, objects and error texts that come out. The main path is a circle: text is parsed into
 * a DataDescription, DataBuilder turns that into objects and file bytes, DescribeSerializedFile
 * reads the file back, and FormatDataDescription gives text that must build the same bytes again.
 * A global test environment keeps the builder engine running around the tests, and a fixture gives
 * its tests a temporary folder. The DataDescriptionText tests at the end stop at the parser and
 * build nothing.
 */
#include "tools/databuilder/BuilderEngine.h"
#include "tools/databuilder/DataBuilder.h"

#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/mesh/MeshModule.h"
#include "engine/network/NetworkView.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/UIModule.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
// Defined outside the unnamed namespace, so it has external linkage and can be called from beyond
// this source. The descriptions in the tests name classes of several of these modules, such as
// Mesh and NetworkView; a class name that cannot be created is an error in a description.
void RegisterBuilderClasses()
{
    RegisterCoreClassCallbacks();
    RegisterMeshClasses();
    RegisterLegacyAnimationClasses();
    RegisterUIClasses();
    RegisterAnimatorControllerClasses();
    RegisterParticlesClasses();
    RegisterAnimatorClasses();
    RegisterTexturesClasses();
    RegisterNetworkClasses();
}

namespace
{
// Ties the engine's life to the test run: googletest calls SetUp once before the first test and
// TearDown once after the last, so the tests share one running engine.
class BuilderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartBuilderEngine(); }
    void TearDown() override { StopBuilderEngine(); }
};
// The variable exists only so that its initialiser runs before main starts the tests, hence
// maybe_unused. Googletest takes ownership of the environment, so nothing here may delete it. The
// registration is global and covers the whole test program, not just the tests below.
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new BuilderEnvironment);

// Picks values that are easy to lose on the way through text: escaped quotes and a line break, a
// negative number, 0.1 which has no exact binary form, an empty string in a list, a field name
// with spaces, references within the file and into another one, list entries set by index after an
// empty list, and 4294967295, the largest unsigned 32 bit number.
const char* const kDescription = R"(# a small scene
file "level0"
object 1 GameObject
  m_Name = "Car \"one\"\n"
  m_Layer = 8
object 2 Transform
  m_GameObject = ref 1
  m_LocalPosition.x = -2.5
  m_LocalScale.y = 0.1
  m_Father = ref "sharedassets0.assets" 7
object 5 TagManager
  tags = ["Coin", ""]
  User Layer 9 = "Track"
  m_SortingLayers = []
  m_SortingLayers[0].name = "Default"
  m_SortingLayers[1].name = "Top"
  m_SortingLayers[1].userID = 3
  m_SortingLayers[1].uniqueID = 4294967295
)";

// Takes one description all the way to the bytes of the file called pathName, without touching the
// disk. A fresh builder is used per call, so two calls share no objects and their results can be
// compared. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failure the caller still gets a vector, possibly empty.
std::vector<std::uint8_t> Build(const std::string& text, const std::string& pathName)
{
    DataDescription description;
    std::string error;
    EXPECT_TRUE(ParseDataDescription(text, description, error)) << error;
    DataBuilder builder;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(builder.Build(description, error)) << error;
    EXPECT_TRUE(builder.WriteFile(pathName, bytes, error)) << error;
    return bytes;
}

class DataBuilderTest : public ::testing::Test
{
protected:
    // Must stay declared before folder, which is initialised from it: members are set up in order
    // of declaration. Googletest makes a new fixture object for each test, so tests do not see one
    // another's files.
    const engine_test::ScopedTempFolder m_Folder{"orvex-builder"};
    const std::string folder = m_Folder.Path();
};

TEST_F(DataBuilderTest, DumpOfAWrittenFileRebuildsTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = Build(kDescription, "level0");
    const std::string path = folder + "/level0";
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));

    DataDescription dumped;
    // DescribeSerializedFile fills an existing entry, so one is added first. The name passed with
    // the path is what the dump calls the file, which lets the dumped text be built again as
    // "level0".
    dumped.files.emplace_back();
    std::string error;
    ASSERT_TRUE(DescribeSerializedFile(path, "level0", dumped.files.back(), error)) << error;
    const std::string text = FormatDataDescription(dumped);
    // The quotes and the line break must come out as escapes again. Written raw, the line break
    // would split the value over two lines and the dump could not be parsed.
    EXPECT_NE(text.find("  m_Name = \"Car \\\"one\\\"\\n\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  m_Father = ref \"sharedassets0.assets\" 7\n"), std::string::npos);
    EXPECT_NE(text.find("  m_LocalPosition.x = -2.5\n"), std::string::npos);
    EXPECT_NE(text.find("  m_SortingLayers[1].uniqueID = 4294967295\n"), std::string::npos);
    EXPECT_NE(text.find("  tags = [\"Coin\", \"\"]\n"), std::string::npos);

    // The strongest check of the test: any stored field that the dump left out or rounded would
    // change the rebuilt bytes, including fields that are not searched for above.
    EXPECT_EQ(Build(text, "level0"), bytes);
}

// A clip's encoded file goes into its byte array as a text value: every
// byte, zeros and high bytes too, one element each.
TEST_F(DataBuilderTest, ATextValueFillsAnArrayOfBytes)
{
    // The length is given because the data starts with a zero byte; built from the pointer alone,
    // the string would be empty.
    const std::string raw("\x00\x01\x7f\x80\xff", 5);
    ASSERT_TRUE(WriteFileBytes(raw.data(), raw.size(), folder + "/indices.bin"));
    DataDescription description;
    std::string error;
    // The last argument is the folder in which the name after "text" is looked up, so the
    // description can give a bare file name.
    ASSERT_TRUE(ParseDataDescription("file \"level0\"\nobject 1 Mesh\n  m_IndexBuffer = text \"indices.bin\"\n",
                                     description, error, folder))
        << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    ASSERT_TRUE(builder.WriteAll(folder, error)) << error;

    DataDescription dumped;
    dumped.files.emplace_back();
    ASSERT_TRUE(DescribeSerializedFile(folder + "/level0", "level0", dumped.files.back(), error)) << error;
    const std::string text = FormatDataDescription(dumped);
    // 128 and 255 show that the bytes are treated as unsigned, and the leading 0 that the value
    // does not end at a zero byte.
    EXPECT_NE(text.find("  m_IndexBuffer = [0, 1, 127, 128, 255]\n"), std::string::npos) << text;
}

TEST_F(DataBuilderTest, WritesFilesAndTheirImagesIntoAFolder)
{
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription("file \"Data/mainData\"\nobject 1 TagManager\n", description, error));
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    // Image data is handed to the file's writer after Build and before WriteAll, which then stores
    // it beside the file. Given with 2, the three bytes end up in the ".resS" file; no ".res" file
    // appears, since nothing was added for it. The slash in the file name leads to a subfolder of
    // the target.
    builder.FindWriter("Data/mainData")->AddResourceImageData(2, "abc", 3);
    ASSERT_TRUE(builder.WriteAll(folder, error)) << error;
    EXPECT_TRUE(IsFileCreated(folder + "/Data/mainData"));
    EXPECT_EQ(QueryFileLength(folder + "/Data/mainData.resS"), 3);
    EXPECT_FALSE(IsFileCreated(folder + "/Data/mainData.res"));
}

TEST_F(DataBuilderTest, BuildsAFileOfAHundredThousandObjects)
{
    // Each object refers to the one before it, so every reference is looked up.
    const int kObjects = 100000;
    std::string text = "file \"level0\"\n";
    // Goes up in steps of two: odd IDs are GameObjects and the even ID after each is its
    // Transform. That makes 50000 pairs, with 100000 as the last Transform.
    for (int localID = 1; localID <= kObjects; localID += 2)
    {
        text += "object " + std::to_string(localID) + " GameObject\n";
        text += "object " + std::to_string(localID + 1) + " Transform\n  m_GameObject = ref " +
                std::to_string(localID) + "\n";
    }
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    EXPECT_NE(builder.FindObject("level0", kObjects), nullptr);
    // One past the last ID: a lookup that finds nothing gives null.
    EXPECT_EQ(builder.FindObject("level0", kObjects + 1), nullptr);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(builder.WriteFile("level0", bytes, error)) << error;

    const std::string path = folder + "/level0";
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));
    DataDescription dumped;
    dumped.files.emplace_back();
    ASSERT_TRUE(DescribeSerializedFile(path, "level0", dumped.files.back(), error)) << error;
    ASSERT_EQ(dumped.files.back().objects.size(), static_cast<size_t>(kObjects));
    // The objects come back in the order of their local IDs, so the last entry is the Transform
    // with ID 100000.
    const ObjectDescription& last = dumped.files.back().objects.back();
    EXPECT_EQ(last.localID, kObjects);
    EXPECT_EQ(last.className, "Transform");
}

struct BadDescription
{
    // A whole description, with its line breaks, since the expected messages count lines from 1.
    const char* text;
    // A part of the expected message, searched for with find, so text around it may change without
    // breaking the test.
    const char* error;
};

TEST_F(DataBuilderTest, MistakesInADescriptionAreReportedWithTheirLine)
{
    // Covers both structure (an object before any file, a reused ID, an open string) and values
    // that do not suit their field. 4294967296 is 2 to the power 32, one more than an unsigned 32
    // bit field can hold, and it must be refused instead of wrapping to 0.
    const BadDescription cases[] = {
        {"object 1 GameObject\n", "line 1: object before any file"},
        {"file \"a\"\nobject 1 NoSuchClass\n", "line 2: no class 'NoSuchClass' that can be created"},
        {"file \"a\"\nobject 1 GameObject\n  m_Nothing = 3\n", "unknown field m_Nothing"},
        {"file \"a\"\nobject 1 GameObject\n  m_Name = 3\n", "m_Name: expected a string"},
        {"file \"a\"\nobject 1 GameObject\n  m_Layer = \"x\"\n", "m_Layer: expected a number"},
        {"file \"a\"\nobject 1 GameObject\n  m_Layer = 1.5x\n", "m_Layer: malformed number 1.5x"},
        {"file \"a\"\nobject 1 GameObject\n  m_Layer = 4294967296\n", "m_Layer: 4294967296 does not fit"},
        {"file \"a\"\nobject 1 GameObject\n  m_Name = \"open\n", "line 3: unterminated string"},
        {"file \"a\"\nobject 1 GameObject\nobject 1 Transform\n", "line 3: local ID 1 is used twice"},
        {"file \"a\"\nobject x GameObject\n", "line 2: expected object <local ID> <class name>"},
        {"file \"a\"\nobject 1 GameObject\n  m_Name \"x\"\n", "line 3: expected <field> = <value>"},
        // Only arrays of single bytes take a string.
        {"file \"a\"\nobject 1 TagManager\n  tags = \"Coin\"\n", "tags: expected a list"},
    };
    for (const BadDescription& bad : cases)
    {
        DataDescription description;
        std::string error;
        DataBuilder builder;
        // Either step may find the mistake. If parsing fails, && skips the build, so error still
        // holds the parser's message.
        const bool ok = ParseDataDescription(bad.text, description, error) && builder.Build(description, error);
        EXPECT_FALSE(ok) << bad.text;
        EXPECT_NE(error.find(bad.error), std::string::npos) << bad.text << " -> " << error;
    }
}

TEST_F(DataBuilderTest, WritesANetworkViewWithItsViewID)
{
    const std::string text = R"(file "level0"
object 1 GameObject
  m_Name = "Cube"
object 2 Transform
  m_GameObject = ref 1
object 3 NetworkView
  m_GameObject = ref 1
  m_Enabled = 1
  m_StateSynchronization = 2
  m_Observed = ref 2
  m_ViewID.m_ID = 7
  m_ViewID.m_Type = 0
)";
    const std::vector<std::uint8_t> bytes = Build(text, "level0");
    // The real checks are the EXPECTs inside Build: the view's fields, the nested m_ViewID and the
    // reference to the Transform must all be accepted.
    EXPECT_FALSE(bytes.empty());
}

TEST_F(DataBuilderTest, SceneNetworkViewsGetDistinctSceneViewIDs)
{
    // A new view (ID 0), two views sharing scene ID 3 and one of an inactive
    // object, which is left alone.
    std::string text = "file \"level0\"\n";
    // The scene view IDs given to the four views, in order; the highest is 3, so new numbers start
    // at 4.
    const int ids[] = {0, 3, 3, 3};
    for (int i = 0; i < 4; ++i)
    {
        // Local IDs go in tens: object i has its GameObject at 10 * (i + 1), its Transform one
        // higher and its view two higher, so the views are 12, 22, 32 and 42.
        const int base = 10 * (i + 1);
        text += "object " + std::to_string(base) + " GameObject\n  m_IsActive = " + (i < 3 ? "1" : "0") + "\n";
        text += "object " + std::to_string(base + 1) + " Transform\n  m_GameObject = ref " + std::to_string(base) + "\n";
        // Type 1 makes these scene IDs, which is why the check below compares them with
        // NetworkViewID::Scene.
        text += "object " + std::to_string(base + 2) + " NetworkView\n  m_GameObject = ref " + std::to_string(base) +
                "\n  m_ViewID.m_ID = " + std::to_string(ids[i]) + "\n  m_ViewID.m_Type = 1\n";
    }
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    // The view with ID 0 gets 4. Of the two active views that share 3, the first moves to 5 and
    // the second keeps 3. The view on the inactive object stays at 3 too, although an active view
    // has that number, because inactive objects take no part.
    const std::uint32_t expected[] = {4, 5, 3, 3};
    for (int i = 0; i < 4; ++i)
    {
        // FindObject may give null, and static_cast passes a null pointer through unchanged, so
        // the check on the next line still works.
        auto* view = static_cast<NetworkView*>(builder.FindObject("level0", 10 * (i + 1) + 2));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetViewID(), NetworkViewID::Scene(expected[i])) << i << ": " << view->GetViewID().ToString();
    }
}

TEST_F(DataBuilderTest, WritesTheNetworkManagerWithItsPrefabMap)
{
    // A map is written as a list of pairs, with first as the key and second as the value. Only
    // words 0 and 3 of the key are set; the others keep their defaults.
    const std::string text = R"(file "mainData"
object 1 NetworkManager
  m_DebugLevel = 1
  m_Sendrate = 30
  m_AssetToPrefab[0].first.data[0] = 7
  m_AssetToPrefab[0].first.data[3] = 1
  m_AssetToPrefab[0].second = ref "sharedassets0.assets" 4
)";
    const std::vector<std::uint8_t> bytes = Build(text, "mainData");
    const std::string path = folder + "/mainData";
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));
    DataDescription dumped;
    dumped.files.emplace_back();
    std::string error;
    ASSERT_TRUE(DescribeSerializedFile(path, "mainData", dumped.files.back(), error)) << error;
    const std::string dump = FormatDataDescription(dumped);
    EXPECT_NE(dump.find("  m_Sendrate = 30\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  m_AssetToPrefab[0].first.data[3] = 1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  m_AssetToPrefab[0].second = ref \"sharedassets0.assets\" 4\n"), std::string::npos) << dump;
    // The map must keep its key and its reference into another file when the dump is built again,
    // or the bytes would differ.
    EXPECT_EQ(Build(dump, "mainData"), bytes);
}
} // namespace

} // namespace Orvex

namespace
{
TEST(DataDescriptionText, TextValueReadsAFileBesideTheDescription)
{
    const Orvex::engine_test::ScopedTempFolder folder;
    // Holds quotes and line breaks without escapes: the content of a text file is taken as it is,
    // unlike a quoted value in a description.
    const std::string body = "line one\n\"quoted\"\n";
    ASSERT_TRUE(Orvex::WriteFileBytes(body.data(), body.size(), folder.Path() + "/body.txt"));
    Orvex::DataDescription description;
    std::string error;
    ASSERT_TRUE(Orvex::ParseDataDescription("file \"f\"\nobject 1 TagManager\n  m_Text = text \"body.txt\"\n",
                                            description, error, folder.Path()))
        << error;
    const auto& field = description.files[0].objects[0].fields[0];
    // A text value is already an ordinary string when parsing ends, so later steps need not know
    // that it came from a file.
    EXPECT_EQ(Orvex::FieldValue::Kind::String, field.second.kind);
    EXPECT_EQ("line one\n\"quoted\"\n", field.second.text);

    EXPECT_FALSE(Orvex::ParseDataDescription("file \"f\"\nobject 1 TagManager\n  m_Text = text \"missing.txt\"\n",
                                             description, error, folder.Path()));
    EXPECT_NE(std::string::npos, error.find("line 3: cannot read")) << error;
}

struct TwiceSetCase
{
    const char* what;
    // A std::string and not a plain pointer, because several cases are put together from a shared
    // start and a long value.
    std::string text;
    const char* error; // empty when the description is accepted
};

// A field given twice in one object would keep only its later value; the
// resource table's slots are list indexes, so a reused slot lost a resource.
TEST(DataDescriptionText, AFieldSetTwiceInOneObjectIsRefusedWithBothValues)
{
    const std::string resources = "file \"mainData\"\nobject 10 ResourceManager\n";
    // Longer than the message will show: the expected text cuts the value off with dots and
    // without its closing quote.
    const std::string longText(200, 'x');
    const TwiceSetCase cases[] = {
        {"one resource slot taken twice",
         resources + "  m_Container[198].first = \"popups/cancellablewait\"\n"
                     "  m_Container[198].second = ref \"resources.assets\" 52700\n"
                     "  m_Container[199].first = \"sharecards/background\"\n"
                     "  m_Container[198].first = \"popups/trialgranted\"\n"
                     "  m_Container[198].second = ref \"resources.assets\" 49600\n",
         "line 6: m_Container[198].first of object 10 ResourceManager is set twice: line 3 gives "
         "\"popups/cancellablewait\", line 6 gives \"popups/trialgranted\""},
        {"a plain field repeated with its own value",
         "file \"level0\"\nobject 8 Rigidbody\n  m_Constraints = 126\n  m_Constraints = 126\n",
         "line 4: m_Constraints of object 8 Rigidbody is set twice: line 3 gives 126, line 4 gives 126"},
        {"a long value, clipped in the message",
         "file \"level0\"\nobject 1 GameObject\n  m_Name = \"" + longText + "\"\n  m_Name = \"short\"\n",
         "line 4: m_Name of object 1 GameObject is set twice: line 3 gives \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..., line 4 gives \"short\""},
        // A texture and its sprite share a path: the table holds both, a load picks by type.
        {"one path at two slots",
         resources + "  m_Container[0].first = \"cards/gem\"\n  m_Container[1].first = \"cards/gem\"\n", ""},
        {"one field in two objects, and one local ID in two files",
         "file \"a\"\nobject 1 GameObject\n  m_Name = \"one\"\nobject 2 GameObject\n  m_Name = \"one\"\n"
         "file \"b\"\nobject 1 GameObject\n  m_Name = \"one\"\n",
         ""},
        {"a list and one of its entries",
         "file \"a\"\nobject 5 TagManager\n  m_SortingLayers = []\n  m_SortingLayers[0].name = \"Default\"\n", ""},
    };
    for (const TwiceSetCase& c : cases)
    {
        Orvex::DataDescription description;
        std::string error;
        const bool parsed = Orvex::ParseDataDescription(c.text, description, error);
        // An empty expected error means that parsing must succeed.
        EXPECT_EQ(std::string(c.error).empty(), parsed) << c.what << ": " << error;
        // Compares the whole message, not a part, so an accepted description must also leave the
        // error text empty.
        EXPECT_EQ(c.error, error) << c.what;
    }
}
} // namespace
