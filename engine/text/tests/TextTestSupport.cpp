/*
 * Sets up the engine classes the text tests use and builds font objects for them in code. A
 * dynamic font is filled in setter by setter and awakened at the end, while a static font is
 * handed back without being awakened.
 */
#include "engine/text/tests/TextTestSupport.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Orvex
{
namespace text_test
{
namespace
{
void RegisterTestClasses()
{
    RegisterTexturesClasses();
    RegisterTextClasses();
}

// Texture limits as a device would report them.
class TextEnvironment : public engine_test::EngineClassesEnvironment
{
public:
    TextEnvironment() : EngineClassesEnvironment({&RegisterTestClasses}) {}
    void SetUp() override
    {
        EngineClassesEnvironment::SetUp();
        GetGraphicsCaps().maxTextureSize = 8192;
    }
};

// Runs during static initialisation, so the environment is registered before the tests start;
// googletest takes ownership of the object and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new TextEnvironment());
} // namespace

DynamicFont::DynamicFont(const std::string& fileName, int fontSize, int padding, int spacing)
{
    texture = ProduceObject<Texture2D>(kMemTexture);
    font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetConvertCase(kFontDynamic);
    font->SetFontSize(fontSize);
    font->SetLineSpacingValue(static_cast<float>(fontSize));
    font->SetCharacterPadding(padding);
    font->SetCharacterSpacing(spacing);
    font->SetFontData(ReadFontFile(fileName));
    font->SetTexture(texture);
    // Glyph tops are measured from the ascent of the font's own size.
    font->SetAscent(static_cast<float>(fontSize) * 0.76f);
    // Comes last because awakening works from the size, font bytes and texture set above.
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

DynamicFont::~DynamicFont()
{
    // The font goes first because it still refers to the texture.
    DestroySingleObject(font);
    DestroySingleObject(texture);
}

Font* MakeStaticFont(int fontSize, float lineSpacing)
{
    Font* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetFontSize(fontSize);
    font->SetLineSpacingValue(lineSpacing);
    return font;
}

} // namespace text_test
} // namespace Orvex
