/*
 * Tests a block of shader property overrides, kept as a list of records that point into one shared
 * array of floats, and the colour conversions used when colours are stored. Lookups need the right
 * name and the right number of rows and columns. Errors are caught through a log hook, which the
 * fixture installs and removes. The active colour space is global, so the fixture resets it after
 * each test.
 */
#include "engine/base/Log.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// The hook gets no test object to write to, so messages are gathered in a global that SetUp
// empties.
std::vector<std::string> g_Errors;

void CaptureErrors(const std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int)
{
    // The mode is a set of bits, so the error bit is tested on its own and other messages are
    // ignored.
    if (mode & kLogModeError)
        g_Errors.push_back(message);
}

class CustomPropertyBlockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Errors.clear();
        SetLogEntryPreprocessHook(CaptureErrors);
    }
    void TearDown() override
    {
        SetLogEntryPreprocessHook(nullptr);
        // One test switches to linear space, which would otherwise change how later tests store
        // colours.
        SetActiveColorSpace(kColorSpaceUnknown);
    }

    FastPropertyName m_Cutoff{"_Cutoff"};
    FastPropertyName m_Color{"_Color"};
    FastPropertyName m_Matrix{"_Matrix"};
    CustomPropertyBlock m_Block;
};

TEST_F(CustomPropertyBlockTest, LookupsMatchNameAndShape)
{
    m_Block.AddFloat(m_Cutoff, 0.25f);
    ASSERT_NE(nullptr, m_Block.GetFloat(m_Cutoff));
    EXPECT_EQ(0.25f, *m_Block.GetFloat(m_Cutoff));
    // A stored float is 1 by 1, so asking for a vector of the same name finds nothing.
    EXPECT_EQ(nullptr, m_Block.GetVector(m_Cutoff));
    EXPECT_EQ(nullptr, m_Block.GetFloat(m_Color));

    m_Block.AddFloat(m_Cutoff, 0.75f); // a second record never wins over the first
    EXPECT_EQ(0.25f, *m_Block.GetFloat(m_Cutoff));
    // Adding appends without looking for an existing record, so both stay in the list.
    EXPECT_EQ(2u, m_Block.GetProperties().size());
}

TEST_F(CustomPropertyBlockTest, RecordsPointAtTheirValues)
{
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i);
    m_Block.AddMatrix(m_Matrix, matrix);
    m_Block.AddFloat(m_Cutoff, 3.0f);
    m_Block.AddTexture(FastPropertyName("_MainTex"), 2, 1234);

    const auto& records = m_Block.GetProperties();
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ(4, records[0].rows);
    EXPECT_EQ(4, records[0].columns);
    // Values are packed in the order added: the matrix fills 0 to 15, the float is at 16 and the
    // texture at 17, 18 in all.
    EXPECT_EQ(16, records[1].valueOffset);
    EXPECT_EQ(2, records[2].textureDimension);
    EXPECT_EQ(0, records[1].textureDimension);
    // A texture identifier occupies one float slot, and must be read back through this conversion,
    // not as a number.
    EXPECT_EQ(1234,
              CustomPropertyBlock::TextureIDFromValue(m_Block.FindProperty(FastPropertyName("_MainTex"), 1, 1)[0]));
    EXPECT_EQ(18u, m_Block.GetValues().size());
    EXPECT_EQ(15.0f, m_Block.FindProperty(m_Matrix, 4, 4)[15]);
}

TEST_F(CustomPropertyBlockTest, SetComponentUpdatesAddsOrRefuses)
{
    m_Block.AddVector(m_Color, Vector4f(1, 2, 3, 4));
    // The last two arguments are the component count and the component to write: 2 of 4 turns {1,
    // 2, 3, 4} into {1, 2, 9, 4}.
    m_Block.SetComponent(m_Color, 9.0f, 4, 2);
    const float* stored = m_Block.GetVector(m_Color);
    EXPECT_EQ((std::vector<float>{1, 2, 9, 4}), std::vector<float>(stored, stored + 4));

    // One component doesn't fit the stored four, so the call logs an error and adds no record.
    m_Block.SetComponent(m_Color, 5.0f, 1, 0);
    ASSERT_EQ(1u, g_Errors.size());
    EXPECT_EQ("The material property is different from already stored property.", g_Errors[0]);
    EXPECT_EQ(1u, m_Block.GetProperties().size());

    // A component past the property's end must not write into its neighbour.
    m_Block.AddFloat(m_Cutoff, 0.5f);
    // The colour fills values 0 to 3, so component 4 would be the float stored right behind it.
    m_Block.SetComponent(m_Color, 7.0f, 4, 4);
    EXPECT_EQ(2u, g_Errors.size());
    EXPECT_EQ(0.5f, *m_Block.GetFloat(m_Cutoff));

    FastPropertyName fresh("_Fresh");
    // An unknown name is added with the given count, and its other components are zero.
    m_Block.SetComponent(fresh, 6.0f, 4, 1);
    stored = m_Block.GetVector(fresh);
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ((std::vector<float>{0, 6, 0, 0}), std::vector<float>(stored, stored + 4));
}

TEST_F(CustomPropertyBlockTest, ColoursAreStoredLinearOnlyInLinearSpace)
{
    const ColorRGBAf grey = {0.5f, 0.5f, 0.5f, 0.5f};
    // No colour space has been chosen yet, so the value is stored as given.
    m_Block.AddColor(m_Color, grey);
    EXPECT_EQ(0.5f, m_Block.GetVector(m_Color)[0]);

    SetActiveColorSpace(kColorSpaceLinear);
    // A new block is needed: in the old one the first record for this name would still win.
    CustomPropertyBlock linear;
    linear.AddColor(m_Color, grey);
    const float* stored = linear.GetVector(m_Color);
    // ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.214. Alpha is not a colour and stays 0.5.
    EXPECT_NEAR(0.214f, stored[0], 0.001f);
    EXPECT_EQ(0.5f, stored[3]);
    ColorRGBAf back;
    ASSERT_TRUE(linear.GetColor(m_Color, back));
    EXPECT_NEAR(0.5f, back.r, 0.0005f);
    EXPECT_EQ(0.5f, back.a);

    // A failed lookup must leave the caller's colour as it was.
    ColorRGBAf untouched = {7, 7, 7, 7};
    EXPECT_FALSE(linear.GetColor(m_Cutoff, untouched));
    EXPECT_EQ(7.0f, untouched.r);
}

TEST(ColorSpace, TransferFunctionsAtTheirBranchPoints)
{
    EXPECT_EQ(1.0f, GammaToLinearSpace(1.0f));
    EXPECT_FLOAT_EQ(1.0f, LinearToGammaSpace(1.0f));
    // Above 1 the curve is a plain power, without the 0.055 offset used below it.
    EXPECT_FLOAT_EQ(std::pow(2.0f, 2.4f), GammaToLinearSpace(2.0f));
    // Small values lie on the straight part of the curve, as 0.003 does in the other direction.
    EXPECT_FLOAT_EQ(0.04f / 12.92f, GammaToLinearSpace(0.04f));
    // Negative input is clamped to zero, since a fractional power of it would not be a number.
    EXPECT_EQ(0.0f, LinearToGammaSpace(-1.0f));
    EXPECT_FLOAT_EQ(0.003f * 12.92f, LinearToGammaSpace(0.003f));
    EXPECT_FLOAT_EQ(std::pow(2.0f, 0.41666001f), LinearToGammaSpace(2.0f));
}

} // namespace

} // namespace Orvex
