/*
 * Builds type trees by running the ordinary Transfer methods against a TypeTreeTransfer, which
 * records a node for each field instead of moving its data. BeginField and EndField bracket a
 * node, and the transfers between them become its children. The tests then examine sizes, byte
 * positions, indexes and alignment flags, either through FindChildByPath or as the text from
 * DumpTypeTree. Record is the common example, and its field order fixes the expected numbers.
 */
#include "engine/transfer/TypeTree.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
struct Inner
{
    float a = 0;
    std::int32_t b = 0;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
    }
};

// In order of visit the nodes are Base 0, number 1, inner 2 to 4, list 5, its Array 6, size 7,
// data 8 to 10, flag 11 and hidden 12. Adding or moving a field shifts the indexes expected below.
struct Record
{
    std::int32_t number = 0;
    Inner inner;
    std::vector<Inner> list;
    std::uint8_t flag = 0;
    std::int32_t hidden = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(number, "number");
        transfer.Transfer(inner, "inner");
        transfer.Transfer(list, "list");
        transfer.Transfer(flag, "flag");
        transfer.Align();
        transfer.Transfer(hidden, "hidden", kMetaUnnumbered);
    }
};

void Build(Record& record, TypeTree& tree, std::uint32_t flags = 0)
{
    // The record's address and size let the transfer tell fields inside the object, which get a
    // byte position, from temporaries outside it.
    TypeTreeTransfer transfer(tree, flags, &record, sizeof(Record));
    transfer.BeginField("Base", "Record", &record, 0);
    record.Transfer(transfer);
    transfer.EndField();
}
} // namespace

TEST(TypeTree, StringFieldIsANodeChainWithAlignmentFlags)
{
    std::string text;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(text, "m_Name");

    // The alignment is marked on the Array node (0x4000), and its parent carries the flag for a
    // child that aligns (0x8000). Size -1 stands for a variable length and passes up from the
    // array to the string.
    EXPECT_EQ(DumpTypeTree(tree), "string m_Name size:-1 index:0 array:0 version:1 flags:0x8000\n"
                                  "  Array Array size:-1 index:1 array:1 version:1 flags:0x4000\n"
                                  "    int size size:4 index:2 array:0 version:1 flags:0x0\n"
                                  "    char data size:1 index:3 array:0 version:1 flags:0x0\n");
}

TEST(TypeTree, SizesAddUpAndArraysMakeAncestorsVariable)
{
    Record record;
    TypeTree tree;
    Build(record, tree);
    const TypeTree* inner = tree.FindChildByPath("inner");
    ASSERT_NE(inner, nullptr);
    // A float and an int32 of 4 bytes each.
    EXPECT_EQ(inner->m_ByteSize, 8);
    EXPECT_EQ(tree.FindChildByPath("list")->m_ByteSize, -1);
    EXPECT_EQ(tree.m_ByteSize, -1);
    EXPECT_EQ(tree.FindChildByPath("list.Array.data.b")->m_ByteSize, 4);
    EXPECT_EQ(tree.FindChildByPath("list.Array.data.c"), nullptr);
}

TEST(TypeTree, BytePositionsOnlyForFieldsInsideTheObject)
{
    Record record;
    TypeTree tree;
    Build(record, tree);
    EXPECT_EQ(tree.m_BytePosition, 0);
    // Positions count from the start of the outermost object, so b is the offset of inner plus the
    // 4 bytes of a.
    EXPECT_EQ(tree.FindChildByPath("inner.b")->m_BytePosition, static_cast<int>(offsetof(Record, inner) + 4));
    const TypeTree* size = tree.FindChildByPath("list.Array.size");
    EXPECT_EQ(size->m_BytePosition, -1) << "the element count is a scratch value";
    EXPECT_NE(size->m_DirectPtr, nullptr);
}

TEST(TypeTree, AlignmentMarksTheLastChildAndPropagatesUp)
{
    Record record;
    TypeTree tree;
    Build(record, tree);
    // Align adds no node of its own; it marks the child transferred last, which is flag at that
    // moment.
    EXPECT_TRUE(tree.FindChildByPath("flag")->m_MetaFlag & kMetaAlignAfter);
    EXPECT_TRUE(tree.m_MetaFlag & kMetaChildAligns);
    EXPECT_FALSE(tree.FindChildByPath("hidden")->m_MetaFlag & kMetaChildAligns) << "never inherited downwards";
}

TEST(TypeTree, UnnumberedNodesOnlyWithTheIndexFlag)
{
    Record record;
    TypeTree numbered;
    Build(record, numbered);
    EXPECT_EQ(numbered.FindChildByPath("hidden")->m_Index, 12);

    TypeTree unnumbered;
    // With this flag, a field marked kMetaUnnumbered gets -1. The fields before it keep their
    // numbers.
    Build(record, unnumbered, kTransferTypeTreeIndices);
    EXPECT_EQ(unnumbered.FindChildByPath("hidden")->m_Index, -1);
    EXPECT_EQ(unnumbered.FindChildByPath("flag")->m_Index, 11);
}

TEST(TypeTree, MatchIgnoresIndexesAndOtherMetaBitsButNotOrderOrAlignment)
{
    Record record;
    TypeTree a;
    Build(record, a);
    TypeTree b(a);
    // Neither the index nor a bit unrelated to alignment may affect the match.
    b.m_Children.front().m_Index = 99;
    b.m_Children.front().m_MetaFlag |= kMetaSettingsField;
    EXPECT_TRUE(TypeTreesMatch(a, b));

    TypeTree unaligned(a);
    unaligned.m_Children.back().m_MetaFlag |= kMetaAlignAfter;
    EXPECT_FALSE(TypeTreesMatch(a, unaligned));

    TypeTree reordered(a);
    // Moves the first child to the end without copying or changing a node, so order is the one
    // difference.
    reordered.m_Children.splice(reordered.m_Children.end(), reordered.m_Children, reordered.m_Children.begin());
    EXPECT_FALSE(TypeTreesMatch(a, reordered));
}

TEST(TypeTree, CopyReparentsChildren)
{
    Record record;
    TypeTree a;
    Build(record, a);
    TypeTree copy(a);
    // Each child points back to its father. A plain member copy would leave these pointers on the
    // tree that was copied.
    for (const TypeTree& child : copy.m_Children)
        EXPECT_EQ(child.m_Father, &copy);
    EXPECT_EQ(DumpTypeTree(copy), DumpTypeTree(a));
}

TEST(TypeTree, EmptyAlignAndTypelessData)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginField("Base", "Blob", nullptr, 0);
    transfer.Align(); // no children yet: only the running count moves
    EXPECT_EQ(tree.m_MetaFlag, 0);
    std::uint32_t size = 0;
    transfer.TransferTypelessData(size, "image data");
    transfer.EndField();
    // Typeless data has the same shape as a string's array, a size and a one-byte element, but the
    // node itself is the array, so it is one level shallower.
    EXPECT_EQ(DumpTypeTree(tree), "Blob Base size:-1 index:0 array:0 version:1 flags:0x8000\n"
                                  "  TypelessData image data size:-1 index:1 array:1 version:1 flags:0x4000\n"
                                  "    int size size:4 index:2 array:0 version:1 flags:0x0\n"
                                  "    UInt8 data size:1 index:3 array:0 version:1 flags:0x0\n");
}

} // namespace Orvex
