/*
 * Runs PackSubstances against a scripted kit that stands in for the linker and the engine, then
 * checks the calls the kit recorded and the state left on materials and packages. The fixture
 * installs the kit and an engine context before each test and removes both afterwards. A test
 * builds its materials, lists the identifiers the linked binary will describe, may script a
 * collision or a failure, and packs. The live handle counters show whether what a pack opened was
 * also closed, on success and on failure.
 */
#include "engine/shaders/procedural/objects/SubstancePacking.h"
#include "engine/shaders/procedural/objects/tests/ProceduralTestSupport.h"
#include "engine/shaders/procedural/objects/tests/ScriptedSubstanceKit.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::procedural_test;
using Orvex::engine_test::ConsoleCapture;
using Orvex::engine_test::LogEntries;

namespace
{
// Only the address matters: it serves as a non-null engine context, and the value is not read
// here.
int g_EngineContext = 0;

class SubstancePackingTest : public ProceduralObjectsTest
{
protected:
    void SetUp() override
    {
        SetSubstanceKit(&m_Kit);
        SetSubstanceEngineContext(&g_EngineContext);
    }
    void TearDown() override
    {
        // The base teardown runs while the kit is still installed, so any release it triggers can
        // still reach m_Kit.
        ProceduralObjectsTest::TearDown();
        // The kit is a fixture member and dies with the test, so the global pointer to it must be
        // cleared first.
        SetSubstanceKit(nullptr);
        SetSubstanceEngineContext(nullptr);
    }
    // One output with package identifier `outputID`, one input with package identifier `inputID`.
    ProceduralMaterial* Simple(SubstanceArchive* package, uint32_t outputID, const std::string& prototype,
                               uint32_t inputID = 50)
    {
        ProceduralMaterial* material = NewMaterial(package, {NewTexture(outputID)}, prototype);
        material->m_Inputs = {MakeInput("scale", 0, inputID)};
        // Keeps the engine's description list in step with the inputs. Calls with 50, 51 and 52
        // give the list {50, 51, 52}, and an input's position there becomes its internal index.
        m_Kit.linkedInputIdentifiers.push_back(inputID);
        return material;
    }

    // The fixture is built anew for each test, so call counts, handle counts and scripts start out
    // empty.
    ScriptedSubstanceKit m_Kit;
};

TEST_F(SubstancePackingTest, OneGraphPerPrototypeIsPushedAndAllShareOneLink)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* a = Simple(package, 1, "wood", 50);
    ProceduralMaterial* b = Simple(package, 2, "wood", 51);
    ProceduralMaterial* c = Simple(package, 3, "stone", 52);
    PackSubstances({a, b, c});
    // Two of one prototype push twice; a different prototype of the same package does not push again.
    EXPECT_EQ(m_Kit.calls["push"], 2);
    EXPECT_EQ(m_Kit.calls["link"], 1);
    for (ProceduralMaterial* material : {a, b, c})
    {
        EXPECT_FALSE(material->IsBroken());
        EXPECT_TRUE(material->HasGeneratorHandle());
        EXPECT_EQ(material->GetLinkedData(), a->GetLinkedData());
    }
    // One reference per material on a single shared object, not three copies.
    EXPECT_EQ(a->GetLinkedData()->referenceCount, 3);
    // Identifier 51 is second in the list {50, 51, 52}, hence index 1.
    EXPECT_EQ(b->m_Inputs[0].internalIndex, 1u);
    // Reset first, then the outputs from the last material to the first.
    ASSERT_EQ(m_Kit.selects.size(), 4u);
    EXPECT_EQ(m_Kit.selects[0], std::make_pair(kSubstanceSelectReset, 0u));
    // Of the four selects, entry 0 is the reset, 1 is c, 2 is b and 3 is a.
    EXPECT_EQ(m_Kit.selects[1].second, c->GetResolvedTextures()[0]->m_SelectIdentifier);
    EXPECT_EQ(m_Kit.selects[3].second, a->GetResolvedTextures()[0]->m_SelectIdentifier);
    EXPECT_FALSE(package->m_Pushed);
    EXPECT_EQ(m_Kit.liveLinkerHandles, 0);
    // The linker handle is gone once packing ends, but the engine handle stays alive with the
    // linked data that uses it.
    EXPECT_EQ(m_Kit.liveEngineHandles, 1);
    // The three releases bring the count of 3 to zero, which frees the one engine handle.
    for (ProceduralMaterial* material : {a, b, c})
        material->ReleaseLinkedData();
    EXPECT_EQ(m_Kit.liveEngineHandles, 0);
}

TEST_F(SubstancePackingTest, ChannelDescriptorsFollowTheTextureLayout)
{
    ProceduralTexture* argb = NewTexture(1, 1);
    argb->m_TextureFormat = kTexFormatARGB32;
    SubstanceChannelDescriptor d = DescribeOutputChannels(*argb);
    EXPECT_EQ(d.channels[0].channel, 0); // alpha first, grey of its own output
    // The slots follow the memory order A, R, G, B, so slot 1 reads source channel 0 (red) and
    // slot 3 reads channel 2 (blue).
    EXPECT_EQ(d.channels[1].channel, 0);
    EXPECT_EQ(d.channels[3].channel, 2);
    EXPECT_EQ(d.useLevels, 0u);

    ProceduralTexture* alpha = NewTexture(7, 1);
    alpha->SetCurrentIdentifier(7);
    alpha->m_AlphaSource = 3; // no alpha identifier yet: its own output
    // Alpha that is not greyscale is read from the alpha channel (3) of its source instead of
    // channel 0.
    alpha->m_AlphaSourceIsGrayscale = false;
    d = DescribeOutputChannels(*alpha);
    EXPECT_EQ(d.channels[3].outputIdentifier, 7u);
    EXPECT_EQ(d.channels[3].channel, 3);
    // Once an alpha identifier is set it replaces the fallback, so slot 3 moves from output 7 to
    // output 9.
    alpha->SetCurrentAlphaIdentifier(9);
    EXPECT_EQ(DescribeOutputChannels(*alpha).channels[3].outputIdentifier, 9u);

    ProceduralTexture* normal = NewTexture(1, 1);
    normal->SetUsageMode(4);
    d = DescribeOutputChannels(*normal);
    EXPECT_EQ(d.useLevels, 1u);
    // Low 1 with high 0 runs the range backwards, which inverts this channel.
    EXPECT_FLOAT_EQ(d.channels[1].levelLow, 1.0f);
    EXPECT_FLOAT_EQ(d.channels[1].levelHigh, 0.0f);

    struct Code
    {
        int format, code;
    };
    // Formats 32 and 33 share code 7, so a code can't be turned back into a format. A failing pair
    // prints its format number.
    for (Code c : {Code{10, 1}, Code{12, 17}, Code{32, 7}, Code{33, 7}, Code{34, 11}, Code{4, 0}})
        EXPECT_EQ(SubstancePixelFormatCode(c.format), c.code) << c.format;
}

TEST_F(SubstancePackingTest, InputCollisionsRenameOnlyTheFirstMatchAndOutputCollisionsMoveIdentifiers)
{
    ProceduralMaterial* material = NewMaterial(NewPackage(), {NewTexture(5)}, "graph");
    material->m_Inputs = {MakeInput("a", 0, 50), MakeInput("b", 0, 50)};
    // The engine describes 77 at index 0 and 50 at index 1, so both inputs resolve only if exactly
    // one of them was renamed.
    m_Kit.linkedInputIdentifiers = {77, 50};
    // Both renames arrive during the one push: input 50 becomes 77 and output 5 becomes 600.
    m_Kit.collisionsOnPush = {{kSubstanceCollisionInput, 50, 77}, {kSubstanceCollisionOutput, 5, 600}};
    PackSubstances({material});
    EXPECT_FALSE(material->IsBroken());
    EXPECT_EQ(material->m_Inputs[0].linkedIdentifier, 77u);
    EXPECT_EQ(material->m_Inputs[1].linkedIdentifier, 50u);
    EXPECT_EQ(material->m_Inputs[0].internalIndex, 0u);
    EXPECT_EQ(material->m_Inputs[1].internalIndex, 1u);
    EXPECT_EQ(material->GetResolvedTextures()[0]->m_SelectIdentifier, 600u);
}

TEST_F(SubstancePackingTest, PackageCachedLinksAreReusedOnlyForASingleMaterial)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* first = Simple(package, 1, "wood");
    // This flag makes the pack store the linked binary in the package under the prototype name.
    first->m_Flags |= ProceduralMaterial::kLinkedDataInPackage;
    PackSubstances({first});
    EXPECT_EQ(m_Kit.calls["link"], 1);
    EXPECT_TRUE(package->HasLinkedData("wood"));
    // The material points at the package's own buffer. Releasing the material's linked data must
    // therefore leave that buffer alone, as the next pack uses it again.
    EXPECT_EQ(first->GetLinkedData()->buffer, package->GetLinkedData("wood"));
    first->ReleaseLinkedData();

    PackSubstances({first});
    EXPECT_EQ(m_Kit.calls["link"], 1); // not linked again
    EXPECT_EQ(first->GetLinkedData()->buffer, package->GetLinkedData("wood"));
    first->ReleaseLinkedData();

    ProceduralMaterial* second = Simple(package, 2, "wood");
    // The cached binary was linked from the first material alone, so packing two together needs a
    // fresh link and a separate buffer, even though the first still carries the flag.
    PackSubstances({first, second});
    EXPECT_EQ(m_Kit.calls["link"], 2);
    EXPECT_NE(first->GetLinkedData()->buffer, package->GetLinkedData("wood"));
    first->ReleaseLinkedData();
    second->ReleaseLinkedData();
}

TEST_F(SubstancePackingTest, ConstantSizeMayBeMissingFromTheLinkButNothingElse)
{
    ProceduralMaterial* material = NewMaterial(NewPackage(), {NewTexture(1)}, "graph");
    material->m_Flags |= ProceduralMaterial::kConstantSizeAndSeed;
    material->m_Inputs = {MakeInput("$outputsize", 8, 60), MakeInput("scale", 0, 61)};
    // Constified values are integers: 9.7 is cut to 9, not rounded to 10.
    material->m_Inputs[0].value.scalar[0] = 9.7f;
    // Identifier 60 is left out, as if fixing the size had removed that input from the linked
    // binary.
    m_Kit.linkedInputIdentifiers = {61};
    PackSubstances({material});
    EXPECT_FALSE(material->IsBroken());
    ASSERT_EQ(m_Kit.constified.size(), 1u);
    EXPECT_EQ(m_Kit.constified[0].second[0], 9);
    // All bits set marks an input that has no index in the engine. For the fixed size this is
    // accepted, and the material stays usable.
    EXPECT_EQ(material->m_Inputs[0].internalIndex, 0xFFFFFFFFu);
    material->ReleaseLinkedData();

    // Capturing starts here so that only messages from the second pack are counted.
    ConsoleCapture capture(LogEntries::kCollect);
    ProceduralMaterial* missing = NewMaterial(NewPackage(), {NewTexture(1)}, "graph");
    // The list still holds only 61, so input 99 can't be resolved. It is an ordinary input, so the
    // material breaks and the engine handle already opened must be closed again.
    missing->m_Inputs = {MakeInput("scale", 0, 99)};
    PackSubstances({missing});
    EXPECT_TRUE(missing->IsBroken());
    EXPECT_EQ(capture.EntriesContaining("Failed to pack substances (SubstanceInputDesc)"), 1u);
    EXPECT_EQ(m_Kit.liveEngineHandles, 0);
}

// One scripted failure: the call of the operation that fails, counted from 1, a part of the
// expected message, and whether the whole batch breaks or only the first material.
struct FailureCase
{
    const char* operation;
    int call;
    const char* message;
    bool allBroken;
};

class PackingFailureTest : public SubstancePackingTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(PackingFailureTest, ReportsAndBreaksTheAffectedMaterials)
{
    const FailureCase& c = GetParam();
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* a = Simple(package, 1, "wood");
    // The second material shows how far a failure spreads: it must survive when only the first is
    // hit.
    ProceduralMaterial* b = Simple(package, 2, "stone");
    // The code 42 is arbitrary, but some messages quote it, which shows that the kit's answer
    // reaches the log.
    m_Kit.failOnCall[c.operation] = {c.call, 42};
    ConsoleCapture capture(LogEntries::kCollect);
    PackSubstances({a, b});
    EXPECT_EQ(capture.EntriesContaining(c.message), 1u) << capture.Text();
    EXPECT_TRUE(a->IsBroken());
    EXPECT_EQ(b->IsBroken(), c.allBroken);
    EXPECT_EQ(b->HasGeneratorHandle(), !c.allBroken);
    EXPECT_FALSE(package->m_Pushed);
    EXPECT_EQ(m_Kit.liveLinkerHandles, 0);
    // A surviving b holds the last reference to the linked data. When everything broke there is
    // nothing to release, and packing itself must have closed the engine handle.
    if (!c.allBroken)
        b->ReleaseLinkedData();
    EXPECT_EQ(m_Kit.liveEngineHandles, 0);
}

// Select call 1 is the reset, and its failure breaks both materials. Call 2 belongs to b and call
// 3 to a, so failing the third breaks a alone.
INSTANTIATE_TEST_SUITE_P(
    Steps, PackingFailureTest,
    testing::Values(FailureCase{"init", 1, "Failed to initialize substance linker", true},
                    FailureCase{"push", 1, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", false},
                    FailureCase{"shuffle", 1, "Failed to pack substance (ShuffleOutputs, 42)", false},
                    FailureCase{"select", 1, "Failed to pack substances (substanceLinkerHandleSelectOutputs)", true},
                    // Selection runs from the last material back, so the third select is the first material's.
                    FailureCase{"select", 3, "Failed to pack substance (Substance_Linker_Select_Select, 42)", false},
                    FailureCase{"link", 1, "Failed to pack substances (substanceLinkerHandleLink)", true},
                    FailureCase{"engine", 1, "Failed to pack substances (substanceHandleInit)", true}));

TEST_F(SubstancePackingTest, TheNullKitLeavesEveryMaterialBroken)
{
    // Replaces the fixture's kit. Packing without one ends in the same message as a failed linker
    // start.
    SetSubstanceKit(nullptr);
    ProceduralMaterial* material = Simple(NewPackage(), 1, "wood");
    ConsoleCapture capture(LogEntries::kCollect);
    PackSubstances({material});
    EXPECT_TRUE(material->IsBroken());
    EXPECT_EQ(capture.EntriesContaining("Failed to initialize substance linker"), 1u);
}

TEST_F(SubstancePackingTest, WithoutAnEngineContextNothingIsPacked)
{
    SetSubstanceEngineContext(nullptr);
    ProceduralMaterial* material = Simple(NewPackage(), 1, "wood");
    PackSubstances({material});
    // Unlike the null kit, a missing context leaves the material unmarked, because packing stops
    // before the linker is even started.
    EXPECT_FALSE(material->IsBroken());
    EXPECT_EQ(m_Kit.calls["init"], 0);
}

} // namespace
