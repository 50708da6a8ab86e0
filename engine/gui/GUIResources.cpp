/*
 * Makes the GUI's textures, materials, fonts and skin when they are first asked for and hands out
 * the kept ones afterwards. Fonts and the skin are remembered by instance ID and resolved on each
 * request, so an object that has gone away shows up as null and can be looked up or made anew. The
 * built-in font comes from the built-in resources, then from a system font file, and it also
 * stands in when the default font is set to null.
 */
#include "engine/gui/GUIResources.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/PPtr.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/gui/GUITextureDrawing.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/textures/Texture2D.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kClipTextureSize = 16;
constexpr int kHideAndDontSave = 13;

PPtr<Texture2D> s_ClipTexture;
int s_DefaultFont = 0;
int s_BuiltinFont = 0;
int s_Skin = 0;
// The built-in skin and font are optional in the data: each is looked for once.
bool s_SkinLooked = false;
bool s_FontLooked = false;

// An ID of 0 means that nothing is kept and is answered without a lookup.
Object* Resolve(int instanceID)
{
    return instanceID != 0 ? InstanceIDToObject(instanceID) : nullptr;
}

// Built-in resources without the GUI's font: a dynamic font over the system's sans-serif face, so GUI text still
// shows on desktop builds. Null when the system has no font file either.
Font* MakeSystemGUIFont()
{
    constexpr int kSize = 14;
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    struct Face
    {
        const char* file;
        const char* family;
    };
    std::string bytes, family;
    // The order is the preference: all files are searched for the first face before the second is
    // tried. A matching file that can't be read doesn't end the search, so another copy of the
    // same name in a later folder can still serve.
    for (const Face face :
         {Face{"DejaVuSans.ttf", "DejaVu Sans"}, Face{"LiberationSans-Regular.ttf", "Liberation Sans"}})
    {
        for (const std::string& path : files)
            if (GetLastPathNameComponent(path) == face.file && ReadFileToString(bytes, path))
                break;
        if (!bytes.empty())
        {
            family = face.family;
            break;
        }
    }
    if (bytes.empty())
        return nullptr;
    Font* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->SetHideFlags(kHideAndDontSave);
    font->SetConvertCase(kFontDynamic);
    font->SetFontSize(kSize);
    font->SetLineSpacingValue(float(kSize));
    font->SetCharacterSpacing(1);
    font->SetFontNames({family});
    font->SetFontData(std::vector<char>(bytes.begin(), bytes.end()));
    auto* texture = ProduceObject<Texture2D>(kMemTexture);
    texture->SetHideFlags(kHideAndDontSave);
    font->SetTexture(texture);
    // The ascent is an estimate from the size, 14 * 0.76 = 10.64, not a value read from the font
    // file.
    font->SetAscent(float(kSize) * 0.76f);
    // Runs last, once the font data, names, size and texture are all set.
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return font;
}
} // namespace

unsigned char GUIClipTextureAlpha(int x, int y)
{
    // Texels (0, 5) and (15, 7) give 0 and (1, 1) gives 255, so 14 x 14 of the 16 x 16 texels are
    // opaque.
    const bool border = x == 0 || y == 0 || x == kClipTextureSize - 1 || y == kClipTextureSize - 1;
    return border ? 0 : 255;
}

Texture2D* InitializeGUIClipTexture()
{
    // A texture that was destroyed resolves to null here and is built again below.
    if (Texture2D* kept = s_ClipTexture.Get())
        return kept;
    auto* texture = ProduceObject<Texture2D>(kMemTexture);
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(kClipTextureSize, kClipTextureSize, kTexFormatAlpha8);
    // Alpha8 takes one byte per texel, so texel (3, 2) is byte 2 * 16 + 3 = 35.
    std::uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kClipTextureSize; ++y)
        for (int x = 0; x < kClipTextureSize; ++x)
            pixels[y * kClipTextureSize + x] = GUIClipTextureAlpha(x, y);
    texture->SetFilterMode(0);
    texture->SetWrapMode(1);
    texture->UploadTexture(true);
    s_ClipTexture = texture;
    return texture;
}

Material* GetGUIBlitMaterial()
{
    static GUIShaderMaterialSlot slot;
    return GetGUIShaderMaterial("Internal-GUITextureBlit.shader", slot);
}

Material* GetGUIBlendMaterial()
{
    static GUIShaderMaterialSlot slot;
    return GetGUIShaderMaterial("Internal-GUITextureClip.shader", slot);
}

Material* GetGUITextClipMaterial()
{
    static GUIShaderMaterialSlot slot;
    return GetGUIShaderMaterial("Internal-GUITextureClipText.shader", slot);
}

Object* GetGUIBuiltinSkin(int index)
{
    // Searches when nothing was looked for yet, or when a skin found earlier has gone away. A
    // failed search leaves the ID at 0 with the flag set, which stops further searches.
    if (Resolve(s_Skin) == nullptr && (!s_SkinLooked || s_Skin != 0))
    {
        s_SkinLooked = true;
        Object* skin =
            GetBuiltinResourceManager().FindOptionalResource(kMonoBehaviourClassID, "GameSkin/GameSkin.guiskin");
        s_Skin = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    return index == 0 ? Resolve(s_Skin) : nullptr;
}

void SetGUIDefaultFont(Object* font)
{
    // The built-in font can be missing too; the default ID then becomes 0 and GetGUIDefaultFont
    // answers null.
    if (font == nullptr)
        font = GetGUIBuiltinFont();
    s_DefaultFont = font != nullptr ? font->GetInstanceID() : 0;
}

Object* GetGUIDefaultFont()
{
    return Resolve(s_DefaultFont);
}

int GetGUIDefaultFontID()
{
    return s_DefaultFont;
}

const int* GetGUIDefaultFontIDPlace()
{
    // The address stays the same for the whole process; SetGUIDefaultFont changes the value in
    // place.
    return &s_DefaultFont;
}

Object* GetGUIBuiltinFont()
{
    if (Object* font = Resolve(s_BuiltinFont))
        return font;
    Object* font = GetBuiltinResourceManager().FindOptionalResource(kFontClassID, "Arial.ttf");
    // The system's face is looked for again only if the one made before went away.
    if (font == nullptr && (!s_FontLooked || s_BuiltinFont != 0))
        font = MakeSystemGUIFont();
    // Read before the flag is set, so the message is logged at most once. A font that was found
    // first and lost later is not reported, because the flag is already set by then.
    const bool firstMiss = !s_FontLooked;
    s_FontLooked = true;
    if (font == nullptr)
    {
        s_BuiltinFont = 0;
        if (firstMiss)
            LogString("Couldn't load default font or font material!");
        return nullptr;
    }
    s_BuiltinFont = font->GetInstanceID();
    return font;
}

} // namespace Orvex
