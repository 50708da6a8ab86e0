// Gradients and curves through the engine's own transfers: the type tree they
// declare and the bytes they write and read.
#include "engine/base/math/AnimationCurve.h"
#include "engine/base/math/Gradient.h"

#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTree.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// The value is taken by non-const reference because the same Transfer call also serves reading.
// The cursor must be started before the transfer, and the bytes are returned after Complete has
// run. The check is EXPECT because gtest's ASSERT macros cannot be used in a function that returns
// a value.
template <class T>
std::vector<uint8_t> WriteBytes(T& value)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    transfer.Transfer(value, "value");
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

// Reads over whatever the object already holds. The cursor must end exactly at the last byte, so a
// field that is missing or has the wrong size shows up even if the values look right.
template <class T>
void ReadBytes(const std::vector<uint8_t>& bytes, T& value)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    transfer.Transfer(value, "value");
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    EXPECT_FALSE(transfer.GetCursor().HasError());
}

Gradient ThreeColourGradient()
{
    Gradient g;
    // Alpha here is 0 throughout because opacity comes from the separate alpha keys; a nonzero
    // alpha byte in the output must therefore stem from those.
    const GradientColorKey keys[3] = {{{1, 0, 0, 0}, 0.0f}, {{0, 1, 0, 0}, 0.5f}, {{0, 0, 1, 0}, 1.0f}};
    const GradientAlphaKey alphas[2] = {{0.25f, 0.0f}, {1.0f, 1.0f}};
    g.SetKeys(keys, 3, alphas, 2);
    return g;
}

} // namespace

TEST(SerializedForm, GradientTypeTree)
{
    Gradient g;
    TypeTree tree;
    // This transfer records the names, types and sizes of the fields instead of their values.
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(g, "m_Gradient");

    EXPECT_EQ(std::string(tree.m_Type.c_str()), "GradientNEW");
    struct Field
    {
        const char* path;
        const char* type;
        int size;
    };
    for (const Field& f :
         {Field{"key0", "ColorRGBA", 4}, Field{"key7.rgba", "unsigned int", 4}, Field{"ctime3", "UInt16", 2},
          Field{"atime7", "UInt16", 2}, Field{"m_NumColorKeys", "UInt8", 1}, Field{"m_NumAlphaKeys", "UInt8", 1}})
    {
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(std::string(node->m_Type.c_str()), f.type) << f.path;
        EXPECT_EQ(node->m_ByteSize, f.size) << f.path;
        EXPECT_TRUE(node->m_MetaFlag & 1) << f.path;
    }
    EXPECT_EQ(tree.FindChildByPath("key3")->m_Version, 2);
    // Eight keys, eight colour times, eight alpha times and the two counts make 26.
    EXPECT_EQ(tree.m_Children.size(), 26u);
}

TEST(SerializedForm, GradientBytesRoundTripAndKeyCountsAreRepaired)
{
    Gradient g = ThreeColourGradient();
    const std::vector<uint8_t> bytes = WriteBytes(g);
    // Eight 4-byte keys, sixteen 2-byte times and two count bytes make 66, which puts the counts
    // at offsets 64 and 65.
    ASSERT_EQ(bytes.size(), 68u); // 66 bytes of fields, then alignment
    EXPECT_EQ(bytes[0], 255);     // key0: r in the lowest byte
    // 0.25 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(bytes[3], 64);      // key0 alpha 0.25
    EXPECT_EQ(bytes[64], 3);
    EXPECT_EQ(bytes[65], 2);

    Gradient back;
    ReadBytes(bytes, back);
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f})
        EXPECT_EQ(back.Evaluate(t), g.Evaluate(t));

    std::vector<uint8_t> damaged = bytes;
    // A count of one is raised to two by repeating the first colour at the last time, 65535. Red
    // at 0.9 must thus stay 255; the green still stored in slot 1 would have pulled it down. The
    // alpha count of 250 is cut to the eight slots available.
    damaged[64] = 1;   // one colour key
    damaged[65] = 250; // more alpha keys than slots
    Gradient repaired;
    ReadBytes(damaged, repaired);
    EXPECT_EQ(repaired.GetColorKeyCount(), 2);
    EXPECT_EQ(repaired.GetColorTime(1), 65535);
    EXPECT_EQ(repaired.Evaluate(0.9f).r, 255);
    EXPECT_EQ(repaired.GetAlphaKeyCount(), 8);
}

TEST(SerializedForm, CurveRoundTripInvalidatesCaches)
{
    AnimationCurveFloat curve;
    curve.InsertKey(Keyframe<float>(0.0f, 1.0f, 0.0f, 2.0f));
    curve.InsertKey(Keyframe<float>(2.0f, 3.0f, -1.0f, 0.0f));
    // A non-default mode, so that losing it in the round trip would be noticed.
    curve.SetPostWrapMode(4);

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, nullptr, 0);
    typeTree.Transfer(curve, "m_Curve");
    ASSERT_NE(tree.FindChildByPath("m_Curve.Array.data.inSlope"), nullptr);
    EXPECT_EQ(std::string(tree.FindChildByPath("m_Curve.Array.data")->m_Type.c_str()), "Keyframe");
    EXPECT_EQ(std::string(tree.FindChildByPath("m_PostInfinity")->m_Type.c_str()), "int");

    const std::vector<uint8_t> bytes = WriteBytes(curve);
    // A 4-byte key count, two keys of four floats each, then two 4-byte fields after the array.
    EXPECT_EQ(bytes.size(), 4u + 2 * 16 + 4 + 4);

    AnimationCurveFloat other;
    other.InsertKey(Keyframe<float>(0.0f, 9.0f));
    other.InsertKey(Keyframe<float>(5.0f, 9.0f));
    EXPECT_EQ(other.Evaluate(1.0f), 9.0f); // fills its cache
    // The loaded keys replace the old ones, so the segment cached by the call above must be
    // dropped, or t = 1 would still give 9.
    ReadBytes(bytes, other);
    EXPECT_EQ(other.GetPostWrapMode(), 4);
    // 2.5 and -0.5 lie outside the keys at 0 and 2, so the behaviour past both ends is compared as
    // well.
    for (float t : {1.0f, 2.5f, -0.5f})
        EXPECT_EQ(other.Evaluate(t), curve.Evaluate(t));
}

} // namespace Orvex
