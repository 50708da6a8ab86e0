/*
 * Takes controller data through a binary write and read and checks that the result equals the
 * source, or that damaged input is refused. The constants are compared in flattened form, and the
 * written bytes are compared as well where a second write should reproduce them. The damage tests
 * change a valid constant or its bytes, then expect a failed read, and mostly a missing constant
 * and a console message too. Clip indices can be checked during the read when the clip count is
 * known, or later through Validate.
 */
#include "engine/animation/BlobFlatten.h"
#include "engine/animation/runtime/ControllerData.h"
#include "engine/animation/runtime/tests/support/TestController.h"
#include "engine/animation/runtime/ValueArrays.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTree.h"
#include "engine/transfer/TypeTreeTransfer.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
std::vector<std::uint8_t> Write(ControllerData& data)
{
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    data.TransferWrite(transfer);
    // The cursor must be complete before the bytes are used, or a failed write would look like a
    // fault in the reading.
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

// The default of three clips fits the two-state controller, whose clip indices run from 0 to 2.
// Passing kNoIndex instead puts off the clip check.
bool Read(ControllerData& data, const std::vector<std::uint8_t>& bytes, std::uint32_t clipCount = 3)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    const bool ok = data.TransferRead(transfer, clipCount);
    // The cursor is ended on failure too, so the result is kept in a variable first.
    transfer.GetCursor().End();
    return ok;
}

// Builds the constant in the data's own allocator, so both live equally long. Only ID 1 gets a
// name, which lets a test see that an unnamed ID yields an empty string.
ControllerData& Fixture(ControllerData& data)
{
    data.SetConstant(BuildTwoStateController(data.GetAllocator()));
    data.GetTOS()[1] = "Idle";
    return data;
}
} // namespace

TEST(ControllerData, WriteThenReadGivesAnEqualConstant)
{
    ControllerData original;
    const std::vector<std::uint8_t> bytes = Write(Fixture(original));
    ControllerData copy;
    ASSERT_TRUE(Read(copy, bytes));
    ASSERT_NE(copy.GetConstant(), nullptr);
    EXPECT_EQ(copy.GetAllocator().GetBlockCount(), 1u) << "the stored size lays the constant out in one block";
    EXPECT_EQ(FlattenBlob(*copy.GetConstant()), FlattenBlob(*original.GetConstant()));
    EXPECT_EQ(copy.StringFromID(1), "Idle");
    EXPECT_EQ(copy.StringFromID(2), "");
    // Writing the copy again must give the same bytes, which also covers stored parts that the
    // flattened constant leaves out, such as the names.
    EXPECT_EQ(Write(copy), bytes);
}

// The builder reads back the controller it generated: the read replaces the
// held constant in one block rather than chaining the new arrays onto it.
TEST(ControllerData, ReadingOverAHeldConstantReplacesItInOneBlock)
{
    ControllerData original;
    const std::vector<std::uint8_t> bytes = Write(Fixture(original));
    ControllerData held;
    Fixture(held);
    // The first pass replaces a constant made by the builder; the later ones replace a constant
    // that itself came from a read.
    for (int read = 0; read < 3; ++read)
    {
        ASSERT_TRUE(Read(held, bytes)) << "read " << read;
        EXPECT_EQ(held.GetAllocator().GetBlockCount(), 1u) << "read " << read;
        EXPECT_EQ(FlattenBlob(*held.GetConstant()), FlattenBlob(*original.GetConstant())) << "read " << read;
    }
    EXPECT_EQ(Write(held), bytes);
}

TEST(ControllerData, AnOversizedStoredSizeIsOnlyAHint)
{
    ControllerData original;
    std::vector<std::uint8_t> bytes = Write(Fixture(original));
    // The first four bytes hold the stored size. The load has to succeed without trusting that
    // number, as the data behind it is intact.
    bytes[0] = bytes[1] = bytes[2] = 0xFF; // claims almost 4 GiB
    bytes[3] = 0xF0;
    ControllerData copy;
    ASSERT_TRUE(Read(copy, bytes));
    EXPECT_EQ(FlattenBlob(*copy.GetConstant()), FlattenBlob(*original.GetConstant()));
}

TEST(ControllerData, TypeTreeNamesTheStoredFields)
{
    ControllerData data;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, nullptr, 0);
    transfer.BeginField("Base", "AnimatorController", nullptr, kMetaNone);
    data.TransferTypeTree(transfer);
    transfer.EndField();
    const std::string text = DumpTypeTree(root);
    // The search looks for names anywhere in the dump, so it does not check their order or
    // nesting. The cast in "(int&)m_LayerBlendingMode" is part of the stored field name.
    for (const char* field : {"m_ControllerSize", "(int&)m_LayerBlendingMode", "m_BlendTreeConstantIndexArray",
                              "m_ChildThresholdArray", "m_DefaultValues", "m_TOS", "Blend2dDataConstant",
                              "BlendTreeNodeConstant"})
        EXPECT_NE(text.find(field), std::string::npos) << field;
}

TEST(ControllerData, IndicesOutsideTheirArraysFailTheLoad)
{
    using Damage = std::function<void(ControllerConstant&)>;
    auto state = [](ControllerConstant& c, std::uint32_t s) -> StateConstant&
    { return *c.m_StateMachineArray[0]->m_StateConstantArray[s]; };
    // Each entry breaks one index and leaves the rest valid. Several use the first value out of
    // range, such as default state 2 of two states or clip 3 of three. The cycle entry differs:
    // child 0 of node 0 is within the array, but makes the root its own child, so a range check
    // alone would let it through and a walk down the tree would not end.
    const std::pair<const char*, Damage> cases[] = {
        {"layer state machine", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineIndex = 5; }},
        {"default state", [](ControllerConstant& c) { c.m_StateMachineArray[0]->m_DefaultState = 2; }},
        {"transition destination",
         [&](ControllerConstant& c) { state(c, 0).m_TransitionConstantArray[0]->m_DestinationState = 9; }},
        {"transition destination at the state count",
         [&](ControllerConstant& c)
         {
             const StateMachineConstant& machine = *c.m_StateMachineArray[0];
             state(c, 0).m_TransitionConstantArray[0]->m_DestinationState = machine.m_StateCount;
         }},
        {"blend tree index", [&](ControllerConstant& c) { state(c, 1).m_BlendTreeConstantIndexArray[0] = 1; }},
        {"blend tree child", [&](ControllerConstant& c)
         { state(c, 1).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[1] = 7; }},
        {"blend tree child cycle", [&](ControllerConstant& c)
         { state(c, 1).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[0] = 0; }},
        {"clip index",
         [&](ControllerConstant& c) { state(c, 0).m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ClipIndex = 3; }},
        {"parameter slot", [](ControllerConstant& c) { c.m_Values->m_ValueArray[0].m_Index = 4; }},
    };
    for (const auto& [what, damage] : cases)
    {
        // Fresh data for each case keeps one damage from reaching the next.
        ControllerData original;
        damage(*Fixture(original).GetConstant());
        const std::vector<std::uint8_t> bytes = Write(original);
        ControllerData copy;
        // The capture has to exist before the read, since the message is written during it.
        engine_test::ConsoleCapture console;
        EXPECT_FALSE(Read(copy, bytes)) << what;
        // A refused read must leave no constant behind, so that callers cannot evaluate one with
        // bad indices.
        EXPECT_EQ(copy.GetConstant(), nullptr) << what;
        EXPECT_NE(console.Text().find("Animator controller data is corrupted"), std::string::npos) << what;
    }
}

TEST(ControllerData, ClipIndicesAreCheckedOnceTheClipListIsKnown)
{
    ControllerData original;
    auto& idle = *Fixture(original).GetConstant()->m_StateMachineArray[0]->m_StateConstantArray[0];
    // Index 2 is valid for three clips but not for two, so the outcome depends on the count given
    // to Validate.
    idle.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ClipIndex = 2;
    const std::vector<std::uint8_t> bytes = Write(original);
    ControllerData copy;
    ASSERT_TRUE(Read(copy, bytes, kNoIndex)) << "the clip list follows the constant in the asset";
    engine_test::ConsoleCapture console;
    EXPECT_FALSE(copy.Validate(2));
    // Validate drops the constant when it fails, just as a failed read does.
    EXPECT_EQ(copy.GetConstant(), nullptr);
    EXPECT_TRUE(console.Contains("blend tree clip index outside the clips"));
}

TEST(ControllerData, TruncatedStreamsAreRefused)
{
    ControllerData original;
    const std::vector<std::uint8_t> bytes = Write(Fixture(original));
    // The cuts fall near the start, in the middle and just before the end. Read takes its limit
    // from the shortened vector, so the reader meets the end of the data early.
    for (std::size_t cut : {std::size_t(8), bytes.size() / 2, bytes.size() - 5})
    {
        ControllerData copy;
        engine_test::ConsoleCapture console;
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(Read(copy, part)) << cut;
    }
}
