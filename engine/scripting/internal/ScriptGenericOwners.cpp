/*
 * Collects the rows of an image's definitions that own generic parameters, then tests a method's
 * flags and token row against them.
 */
#include "engine/scripting/internal/ScriptGenericOwners.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>

namespace Orvex
{
ScriptGenericOwners FindScriptGenericOwners(MonoImage* image)
{
    ScriptGenericOwners owners;
    const MonoTableInfo* table = mono_image_get_table_info(image, MONO_TABLE_GENERICPARAM);
    const int rows = table != nullptr ? mono_table_info_get_rows(table) : 0;
    for (int row = 0; row < rows; ++row)
    {
        std::uint32_t columns[MONO_GENERICPARAM_SIZE];
        // Two parameters of one owner give two rows but one set entry: owner 11 is odd, so method
        // row 5.
        mono_metadata_decode_row(table, row, columns, MONO_GENERICPARAM_SIZE);
        // A TypeOrMethodDef index: the low bit tells which table.
        const std::uint32_t owner = columns[MONO_GENERICPARAM_OWNER];
        ((owner & 1u) == 0 ? owners.types : owners.methods).insert(owner >> 1);
    }
    return owners;
}

bool IsCompiledAlone(MonoMethod* method, const ScriptGenericOwners& owners)
{
    std::uint32_t implementation = 0;
    const std::uint32_t flags = mono_method_get_flags(method, &implementation);
    if ((flags & (MONO_METHOD_ATTR_ABSTRACT | MONO_METHOD_ATTR_PINVOKE_IMPL)) != 0)
        return false;
    // The code type is a masked value, not a flag: runtime (3) shares a bit with native (1).
    if ((implementation & MONO_METHOD_IMPL_ATTR_CODE_TYPE_MASK) == MONO_METHOD_IMPL_ATTR_RUNTIME)
        return false;
    // Token 0x06000005 gives row 5; rows repeat between images, so owners must come from the
    // method's own image.
    return owners.methods.count(mono_method_get_token(method) & 0x00ffffffu) == 0;
}

} // namespace Orvex
