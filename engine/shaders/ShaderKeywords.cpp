/*
 * Gives shader keywords small, stable indices for use as bit positions in a ShaderKeywordSet. The
 * registry is made on first use and filled with the fixed names, so that they match
 * FixedShaderKeyword. It has no lock, so callers must not use it from several threads at once.
 */
#include "engine/shaders/ShaderKeywords.h"

#include <map>
#include <memory>
#include <string>

namespace Orvex
{
namespace
{
const char* const kFixedKeywords[] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};
// Catches a missing or extra name, but not two names swapped; the order must be kept by hand.
static_assert(sizeof(kFixedKeywords) / sizeof(kFixedKeywords[0]) == kFixedShaderKeywordCount,
              "the fixed keywords and their indices go together");

std::unique_ptr<std::map<std::string, int>> g_Registry;

// The next index is the current size, so the first name after the 19 fixed ones gets 19. The
// registry must already exist.
int Register(const char* name)
{
    auto it = g_Registry->find(name);
    if (it != g_Registry->end())
        return it->second;
    const int count = static_cast<int>(g_Registry->size());
    if (count >= kMaxShaderKeywords)
        return count;
    g_Registry->emplace(name, count);
    return count;
}
} // namespace

int GetShaderKeywordIndex(const char* name)
{
    if (!g_Registry)
    {
        g_Registry = std::make_unique<std::map<std::string, int>>();
        for (const char* fixed : kFixedKeywords)
            Register(fixed);
    }
    return Register(name != nullptr ? name : "");
}

// Other keywords may get different indices when registered again, so indices and sets kept from
// before no longer apply to them.
void CleanupShaderKeywords()
{
    g_Registry.reset();
}

ShaderKeywordSet& GlobalShaderKeywords()
{
    static ShaderKeywordSet set;
    return set;
}

} // namespace Orvex
