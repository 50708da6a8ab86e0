#include "engine/base/Files.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/text/BuiltinFont.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// The built-in resources of a player holding a font under the built-in
// font's name; the engine looks it up again once the table is filled anew,
// whatever earlier tests asked of it.
TEST(BuiltinFontFallback, AFontWithoutAFaceForACharacterRendersItWithTheBuiltinFont)
{
    const std::vector<char> dejaVu = text_test::ReadFontFile("DejaVuSans.ttf");
    if (dejaVu.empty())
        GTEST_FAIL() << "DejaVu fonts are not installed";
    engine_test::ScopedDataHome home;
    SetWorkingDirectory(home.Path());
    CreatePersistentManager();
    {
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription("file \"Library/orvex default resources\"\nobject 10102 Font\n"
                                         "  m_Name = \"Arial\"\n",
                                         description, error))
            << error;
        DataBuilder builder;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        auto* written = static_cast<Font*>(builder.FindObject("Library/orvex default resources", 10102));
        ASSERT_NE(written, nullptr);
        written->SetConvertCase(kFontDynamic);
        written->SetFontData(dejaVu);
        ASSERT_TRUE(builder.WriteAll(home.Path(), error)) << error;
    }
    InitializeBuiltinResources();
    ASSERT_NE(GetBuiltinFont(), nullptr);
    // No system fonts: only the built-in font has faces.
    SetSystemFontDirectories({home.Path()});
    DestroySystemFontIndex();

    // Dynamic fonts with no face data of their own, naming a family.
    const auto render = [](const char* family) {
        Font* font = ProduceObject<Font>(kMemFont);
        font->Reset();
        font->SetConvertCase(kFontDynamic);
        font->SetFontNamesDirect({family});
        font->AwakeAfterLoad(kAwakeCreatedOrCloned);
        RenderedGlyph glyph;
        const bool rendered = font->RenderGlyph('A', 16, 0, glyph) && glyph.width > 0;
        DestroySingleObject(font);
        return rendered;
    };
    EXPECT_TRUE(render("DejaVu Sans")) << "the built-in font has that family";
    EXPECT_FALSE(render("No Such Family"));

    SetSystemFontDirectories({});
    DestroySystemFontIndex();
    // The process's later tests run without a built-in font, as they would alone.
    DestroySingleObject(GetBuiltinFont());
    EXPECT_EQ(GetBuiltinFont(), nullptr);
    DestroyPersistentManager();
}

} // namespace
} // namespace Orvex
