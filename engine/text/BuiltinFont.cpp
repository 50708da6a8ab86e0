#include "engine/text/BuiltinFont.h"

#include "engine/core/object/Object.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/text/Font.h"

namespace Orvex
{
namespace
{
bool g_Looked = false;
int g_BuiltinFontID = 0;
} // namespace

Font* GetBuiltinFont()
{
    if (!g_Looked)
    {
        g_Looked = true;
        if (Font* font = GetBuiltinResource<Font>("Arial.ttf"))
            g_BuiltinFontID = font->GetInstanceID();
    }
    if (g_BuiltinFontID == 0)
        return nullptr;
    Object* object = InstanceIDToObject(g_BuiltinFontID);
    return object != nullptr && object->IsDerivedFrom(kFontClassID) ? static_cast<Font*>(object) : nullptr;
}

} // namespace Orvex
