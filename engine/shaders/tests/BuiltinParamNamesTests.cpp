/*
 * Checks the tables that tie built-in shader parameter names to indices: vectors, matrices,
 * textures and per-draw matrices, each numbered on its own. A table of cases sends every name to
 * its index and back, which turns aliases into canonical names. Further tests cover names that
 * must be refused, freeing and rebuilding the tables, and the separate lookup of vertex channels.
 */
#include "engine/shaders/BuiltinParamNames.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex
{
namespace
{

// One round trip. The canonical name differs from the looked-up name only when that is an alias.
struct LookupCase
{
    const char* name;
    char table; // 'v'ector, 'm'atrix, 't'exture, 'p'er-draw matrix
    int index;
    const char* canonical;
};

// An index means something only together with its table: 14 is a light matrix under 'm' and the
// normal matrix under 'p'. The first shadow matrix has two names for index 5, and number 3 follows
// at 5 + 3 = 8.
const LookupCase kLookups[] = {
    {"orvex_LightColor0", 'v', 0, "orvex_LightColor0"},
    {"_glesFogParams", 'v', 117, "_glesFogParams"},
    {"_Time", 'v', 63, "_Time"},
    {"glstate_light2_position", 'v', 10, "orvex_LightPosition2"},
    {"glstate_light3_diffuse", 'v', 3, "orvex_LightColor3"},
    {"glstate_light0_attenuation", 'v', 24, "orvex_LightAtten0"},
    {"glstate_light1_spotDirection", 'v', 17, "orvex_SpotDirection1"},
    {"_World2Shadow", 'm', 5, "_World2Shadow"},
    {"orvex_World2Shadow0", 'm', 5, "_World2Shadow"},
    {"orvex_World2Shadow3", 'm', 8, "_World2Shadow3"},
    {"_LightMatrix0", 'm', 14, "_LightMatrix0"},
    {"white", 't', 0, "white"},
    {"orvex_RandomRotation16", 't', 13, "orvex_RandomRotation16"},
    {"_Object2World", 'p', 2, "_Object2World"},
    {"_glesNormalMatrix", 'p', 14, "_glesNormalMatrix"},
};

bool LookupIn(char table, const char* name, int& index)
{
    switch (table)
    {
    case 'v':
        return LookupBuiltinVectorParam(name, index);
    case 'm':
        return LookupBuiltinMatrixParam(name, index);
    case 't':
        return LookupBuiltinTexture(name, index);
    default:
        return LookupPerDrawMatrixParam(name, index);
    }
}

// Must map the letters to the same tables as LookupIn, or the round trip would compare unrelated
// entries.
const char* NameIn(char table, int index)
{
    switch (table)
    {
    case 'v':
        return GetBuiltinVectorParamName(index);
    case 'm':
        return GetBuiltinMatrixParamName(index);
    case 't':
        return GetBuiltinTextureName(index);
    default:
        return GetPerDrawMatrixParamName(index);
    }
}

TEST(BuiltinParamNames, NamesAndAliasesLookUpToTheirIndexAndBackToTheCanonicalName)
{
    for (const LookupCase& c : kLookups)
    {
        SCOPED_TRACE(c.name);
        // Reset for each case, so an index left by the previous one can't pass.
        int index = -1;
        ASSERT_TRUE(LookupIn(c.table, c.name, index));
        EXPECT_EQ(c.index, index);
        EXPECT_STREQ(c.canonical, NameIn(c.table, index));
    }
}

TEST(BuiltinParamNames, PerDrawNamesAreNotBuiltinValuesAndLookupsAreExact)
{
    int index = -1;
    // This name exists, but only in the per-draw table.
    EXPECT_FALSE(LookupBuiltinMatrixParam("_Object2World", index));
    EXPECT_FALSE(LookupBuiltinVectorParam("orvex_Scale", index));
    EXPECT_TRUE(IsPerDrawVectorParam("orvex_Scale"));
    // Differs from "_Time" only in case, and "whitey" below only by an extra letter: neither is a
    // match.
    EXPECT_FALSE(LookupBuiltinVectorParam("_time", index));
    EXPECT_FALSE(LookupBuiltinTexture("whitey", index));
    EXPECT_FALSE(LookupBuiltinTexture(nullptr, index));
    // The count is one past the last valid index. Out-of-range indices give null at both ends.
    EXPECT_EQ(nullptr, GetBuiltinVectorParamName(kBuiltinVectorParamCount));
    EXPECT_EQ(nullptr, GetBuiltinTextureName(-1));
}

TEST(BuiltinParamNames, TablesCanBeFreedAndRebuilt)
{
    // Built first, so there is something to free whichever tests ran before.
    BuildBuiltinParamTables();
    FreeBuiltinParamTables();
    EXPECT_FALSE(AreBuiltinParamTablesBuilt());
    int index = -1;
    EXPECT_TRUE(LookupBuiltinVectorParam("_glesFFColor", index)); // rebuilds on demand
    EXPECT_EQ(101, index);
    EXPECT_TRUE(AreBuiltinParamTablesBuilt());
}

TEST(BuiltinParamNames, ShaderChannelsIgnoreAsciiCase)
{
    EXPECT_EQ(0, GetShaderChannelFromName("Vertex"));
    EXPECT_EQ(2, GetShaderChannelFromName("color"));
    EXPECT_EQ(3, GetShaderChannelFromName("TexCoord"));
    EXPECT_EQ(4, GetShaderChannelFromName("texcoord1"));
    EXPECT_EQ(5, GetShaderChannelFromName("TANGENT"));
    // Only the plain name and number 1 are known texture coordinates. A miss has to be -1, since 0
    // is the vertex channel.
    EXPECT_EQ(-1, GetShaderChannelFromName("TexCoord2"));
    EXPECT_EQ(-1, GetShaderChannelFromName(""));
    EXPECT_EQ(-1, GetShaderChannelFromName(nullptr));
}

} // namespace

} // namespace Orvex
