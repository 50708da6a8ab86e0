/*
 * Checks that fixed shader keyword names map to their compile-time constants, however often the
 * registry is emptied and filled again. One table pairs names with constants, and the single test
 * walks it twice against the global registry, cleaning up before each run and at the end so that
 * no names are left behind.
 */
#include "engine/shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{

struct FixedKeyword
{
    const char* name;
    int index;
};

const FixedKeyword kFixed[] = {
    {"SPOT", kKeywordSpot},
    {"DIRECTIONAL", kKeywordDirectional},
    {"DIRECTIONAL_COOKIE", kKeywordDirectionalCookie},
    {"POINT", kKeywordPoint},
    {"POINT_COOKIE", kKeywordPointCookie},
    {"SHADOWS_OFF", kKeywordShadowsOff},
    {"SHADOWS_DEPTH", kKeywordShadowsDepth},
    {"SHADOWS_SCREEN", kKeywordShadowsScreen},
    {"SHADOWS_CUBE", kKeywordShadowsCube},
    {"SHADOWS_SOFT", kKeywordShadowsSoft},
    {"SHADOWS_SPLIT_SPHERES", kKeywordShadowsSplitSpheres},
    {"SHADOWS_NATIVE", kKeywordShadowsNative},
    {"LIGHTMAP_OFF", kKeywordLightmapOff},
    {"LIGHTMAP_ON", kKeywordLightmapOn},
    {"DIRLIGHTMAP_OFF", kKeywordDirLightmapOff},
    {"DIRLIGHTMAP_ON", kKeywordDirLightmapOn},
    {"VERTEXLIGHT_ON", kKeywordVertexLightOn},
    {"SOFTPARTICLES_ON", kKeywordSoftParticlesOn},
    {"HDR_LIGHT_PREPASS_ON", kKeywordHdrLightPrePassOn},
};

// The render code switches fixed keywords by their constants; a registry made
// again (a new engine run), with other names registered before, keeps them.
TEST(ShaderKeywords, FixedNamesKeepTheirConstantsAcrossRegistries)
{
    for (int run = 0; run < 2; ++run)
    {
        CleanupShaderKeywords();
        if (run == 1)
        {
            // The first name outside the fixed set gets the first index after them: with 19 fixed
            // names, at 0 to 18, it gets 19.
            EXPECT_EQ(kFixedShaderKeywordCount, GetShaderKeywordIndex("A_GAME_KEYWORD_FIRST"));
        }
        for (const FixedKeyword& keyword : kFixed)
            EXPECT_EQ(keyword.index, GetShaderKeywordIndex(keyword.name)) << keyword.name << " in run " << run;
    }
    // Fails when a fixed keyword is added without a row in kFixed, so the table can't fall behind
    // the constants.
    EXPECT_EQ(kFixedShaderKeywordCount, static_cast<int>(sizeof(kFixed) / sizeof(kFixed[0])));
    CleanupShaderKeywords();
}

} // namespace
} // namespace Orvex
