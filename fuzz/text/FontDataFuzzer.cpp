// Font files from data: the bytes become a dynamic font's data, its faces are
// opened through FreeType's memory interface and a few glyphs are rendered
// into its texture.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/text/Font.h"
#include "engine/text/TextModule.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"

#include <cstddef>
#include <cstdint>

using namespace Orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started =
        (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses}), true);
    (void)started;
    auto* texture = ProduceObject<Texture2D>(kMemTexture);
    auto* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetConvertCase(kFontDynamic);
    font->SetFontSize(12);
    font->SetLineSpacingValue(14);
    // Only the font's own faces: no system font folders.
    font->SetFontNamesDirect({"Fuzzed"});
    font->SetFontData(std::vector<char>(data, data + size));
    font->SetTexture(texture);
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    const std::uint16_t text[] = {'A', 'g', ' ', 0x4E2D, 0x05D0};
    font->RequestCharactersInTexture(text, 5, 0, 3, {});
    DestroySingleObject(font);
    DestroySingleObject(texture);
    return 0;
}
