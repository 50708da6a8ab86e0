#include "engine/text/BuiltinFont.h"

#include "engine/core/object/Object.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/text/Font.h"

namespace Orvex
{
namespace
{
// The table filling the lookup was made in: a lookup before the table was
// (re)filled would otherwise hold for the rest of the process.
int g_LookedInGeneration = -1;
int g_BuiltinFontID = 0;
} // namespace

Font* GetBuiltinFont()
{
    const int generation = GetBuiltinResourceManager().GetGeneration();
    if (g_LookedInGeneration != generation)
    {
        g_LookedInGeneration = generation;
        g_BuiltinFontID = 0;
        if (Font* font = GetBuiltinResource<Font>("Arial.ttf"))
            g_BuiltinFontID = font->GetInstanceID();
    }
    if (g_BuiltinFontID == 0)
        return nullptr;
    Object* object = InstanceIDToObject(g_BuiltinFontID);
    return object != nullptr && object->IsDerivedFrom(kFontClassID) ? static_cast<Font*>(object) : nullptr;
}

} // namespace Orvex
