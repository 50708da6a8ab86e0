// Text generation of a 1,000-character paragraph with word wrapping, the
// glyphs already in a DejaVu dynamic font's texture (the steady state of a
// UI redrawing its text every frame).

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/text/Font.h"
#include "engine/text/NativeTextGenerator.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextModule.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Orvex
{
namespace
{
// Times the layout of one fixed paragraph with a font made from the system's DejaVuSans.ttf.
// DejaVuFont starts the object model and builds the font on its first call, then returns the same
// font. The benchmark prepares font, text and settings before its loop, and one generator is
// filled again in each iteration.
Font* DejaVuFont()
{
    static Font* font = []
    {
        StartObjectModel({&RegisterCoreClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses});
        // No graphics device is started here, so the texture limit is set by hand before the font
        // and its texture are made.
        GetGraphicsCaps().maxTextureSize = 4096;
        std::vector<std::string> files;
        FindSystemFontFiles(files);
        std::string bytes;
        for (const std::string& path : files)
            if (GetLastPathNameComponent(path) == "DejaVuSans.ttf")
                ReadFileToString(bytes, path);
        auto* texture = ProduceObject<Texture2D>(kMemTexture);
        auto* made = ProduceObject<Font>(kMemFont);
        made->Reset();
        made->SetConvertCase(kFontDynamic);
        made->SetFontSize(16);
        made->SetLineSpacingValue(19);
        made->SetAscent(12);
        made->SetFontData(std::vector<char>(bytes.begin(), bytes.end()));
        made->SetTexture(texture);
        made->AwakeAfterLoad(kAwakeCreatedOrCloned);
        return made;
    }();
    return font;
}

std::string Paragraph()
{
    const std::string words = "The racer leans into the curve and the crowd roars as coins spill over the track. ";
    std::string text;
    // The sentence has 82 characters, so 13 copies give 1066, which are then cut to exactly 1000.
    while (text.size() < 1000)
        text += words;
    text.resize(1000);
    return text;
}

void BM_GenerateWrappedParagraph(benchmark::State& state)
{
    Font* font = DejaVuFont();
    const std::string text = Paragraph();
    TextGenerationSettings settings;
    // Narrow enough to force wrapping, with a height that leaves room for all the lines.
    settings.width = 400;
    settings.height = 10000;
    NativeTextGenerator generator;
    for (auto _ : state)
    {
        generator.Populate(text, font, settings);
        benchmark::DoNotOptimize(generator.vertices.data());
    }
    // Items are characters, so the rate reads as characters per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GenerateWrappedParagraph);
} // namespace
} // namespace Orvex
