/*
 * Turns a one-line description into terrain content: it checks the required numbers, fills the
 * heightmap from two layers of Perlin noise, then applies the tree and grass options in the order
 * given. The seed shifts the noise and starts the random sequence, so both follow from the text.
 * Heights are set before the options are read because trees are placed on them; a bad option
 * therefore returns false with the new heights already in place.
 */
#include "engine/terrain/TerrainGenerator.h"

#include "engine/base/math/PerlinNoise.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainRandom.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Orvex
{
namespace
{
// The whole word must be a finite number, so "12m", "nan" and a missing word all fail.
bool ReadNumber(std::istringstream& words, float& out)
{
    std::string word;
    if (!(words >> word))
        return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(out);
}

// Accepts 17, 33, 65 and so on up to (16 << 12) + 1 = 65537: a power of two of cells, plus one for
// the closing edge.
bool IsPatchResolution(int resolution)
{
    for (int levels = 0; levels <= 12; ++levels)
        if (resolution == (16 << levels) + 1)
            return true;
    return false;
}
} // namespace

bool FillTerrainFromGenerator(TerrainData& data, const std::string& generator, std::string& error)
{
    const char* const usage =
        "a terrain is generated as \"hills <resolution> <width> <height> <length> <seed> [trees <count>] "
        "[grass <patches> <count>]\"";
    std::istringstream words(generator);
    std::string kind;
    float values[5];
    words >> kind;
    bool ok = kind == "hills";
    for (float& value : values)
        ok = ok && ReadNumber(words, value);
    const int resolution = static_cast<int>(values[0]);
    if (!ok || !IsPatchResolution(resolution) || values[1] <= 0 || values[2] <= 0 || values[3] <= 0 || values[4] < 0)
    {
        error = std::string(usage) + ", not \"" + generator + "\"";
        return false;
    }
    const float seed = values[4];
    std::vector<std::int16_t> heights(static_cast<size_t>(resolution) * resolution);
    for (int x = 0; x < resolution; ++x)
        for (int y = 0; y < resolution; ++y)
        {
            // Dividing by resolution - 1 makes the last sample exactly 1. Because the noise is
            // sampled by these fractions, a higher resolution refines the same hills instead of
            // adding more.
            const float u = static_cast<float>(x) / (resolution - 1), v = static_cast<float>(y) / (resolution - 1);
            // A middle level, broad hills and a weaker, finer layer. Noise values of 0.5 and 0
            // give 0.45 + 0.175 = 0.625 of the full height; sums outside 0 to 1 are clamped before
            // the conversion to 16 bits.
            const float h = 0.45f + 0.35f * PerlinNoise2D(u * 3.7f + seed * 7.1f, v * 3.3f + seed * 3.9f) +
                            0.12f * PerlinNoise2D(u * 11.0f + seed, v * 13.0f - seed);
            // Samples along y are adjacent and x selects the run: at resolution 33, x = 2 and y =
            // 3 is element 3 + 2 * 33 = 69.
            heights[y + static_cast<size_t>(x) * resolution] =
                static_cast<std::int16_t>(std::clamp(h, 0.0f, 1.0f) * kHeightSampleMax);
        }
    // The horizontal scale is the spacing between samples, while the height is passed whole. A
    // width of 320 at resolution 33 gives 320 / 32 = 10.
    const float step = 1.0f / static_cast<float>(resolution - 1);
    data.GetHeightmap().SetHeights(resolution, heights, Vector3f(values[1] * step, values[2], values[3] * step));

    std::string option;
    TerrainRandom random(static_cast<std::uint32_t>(seed));
    while (words >> option)
    {
        float a = 0, b = 0;
        if (option == "trees" && ReadNumber(words, a) && a >= 0)
        {
            // Prototypes made here keep their defaults when the description later sets only the prefab.
            std::vector<TreePrototype>& prototypeList = data.GetTreeDatabase().GetPrototypes();
            if (prototypeList.empty())
                prototypeList.emplace_back();
            std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
            const int prototypes = static_cast<int>(prototypeList.size());
            // The option replaces the existing trees, so a count of 0 removes them all.
            trees.clear();
            for (int i = 0; i < static_cast<int>(a); ++i)
            {
                TreeInstance tree;
                // The order of the random calls is part of the result: adding or moving one
                // changes the forest that a given seed produces.
                tree.position.x = random.GetFloat();
                tree.position.z = random.GetFloat();
                // The division turns the height into a fraction like x and z: 30 on a terrain 120
                // high is stored as 0.25.
                tree.position.y = data.GetHeightmap().InterpolateHeight(tree.position.x, tree.position.z) / values[2];
                tree.widthScale = tree.heightScale = random.Range(0.8f, 1.2f);
                const std::uint8_t shade = static_cast<std::uint8_t>(random.Range(200, 255));
                tree.color = ColorRGBA32(shade, shade, shade, 255);
                tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
                // Prototypes are dealt out in turn, so two of them alternate 0, 1, 0, 1.
                tree.index = i % prototypes;
                trees.push_back(tree);
            }
        }
        else if (option == "grass" && ReadNumber(words, a) && ReadNumber(words, b) && a >= 1 && b >= 0 && b <= 255)
        {
            DetailDatabase& details = data.GetDetailDatabase();
            if (details.GetPrototypes().empty())
            {
                DetailPrototype grass;
                grass.renderMode = kDetailBillboard;
                details.GetPrototypes().push_back(grass);
            }
            // The first argument is the patch count and 8 is the samples along a patch's side,
            // hence the 64 entries filled below. Each holds the same count, which the limit of 255
            // above keeps within a byte.
            details.SetPatchLayout(static_cast<int>(a), 8);
            for (DetailPatch& patch : details.GetPatches())
            {
                // Each patch uses layer 0 alone, which exists because a prototype was added above
                // if there was none.
                patch.layerIndices = {0};
                patch.numberOfObjects.assign(64, static_cast<std::uint8_t>(b));
            }
        }
        else
        {
            error = std::string(usage) + ", not \"" + generator + "\"";
            return false;
        }
    }
    return true;
}

} // namespace Orvex
