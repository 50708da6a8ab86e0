/*
 * Creates and destroys FreeType libraries that take their memory from the engine's allocator, and
 * holds the one the process shares. A start allocates a memory record, fills it with the three
 * callbacks and builds the library on it. A stop destroys the library first and frees its record
 * afterwards.
 */
#include "engine/text/internal/FreeTypeLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"

#include FT_MODULE_H

#include <map>

namespace Orvex
{
namespace
{
FT_Library g_Library = nullptr;
bool g_Initialized = false;
// The memory record each library was made on; the library itself does not show it.
std::map<FT_Library, FT_Memory> g_Records;
// What start-up answers when the record cannot be allocated.
constexpr int kNoMemoryRecordError = 7;

void* FontFreeTypeAlloc(FT_Memory, long size)
{
    return AllocateWithLabel(static_cast<size_t>(size), kMemFont, 16, __FILE__, __LINE__);
}

void FontFreeTypeFree(FT_Memory, void* block)
{
    FreeWithLabel(block, kMemFont);
}

void* FontFreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return ReallocateWithLabel(block, static_cast<size_t>(newSize), 16, kMemFont, 0, __FILE__, __LINE__);
}

const FT_MemoryRec_ kEngineMemory = {nullptr, &FontFreeTypeAlloc, &FontFreeTypeFree, &FontFreeTypeRealloc};
} // namespace

// The record must have been allocated with kMemFont, because that label frees it here on failure
// and later in FontDoneFreeType.
int FontInitFreeType(FT_Library* library, const FT_MemoryRec_& memoryTemplate, FT_Memory record)
{
    *library = nullptr;
    if (record == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return kNoMemoryRecordError;
    }
    *record = memoryTemplate;
    const FT_Error error = FT_New_Library(record, library);
    if (error != 0)
    {
        FreeWithLabel(record, kMemFont);
        *library = nullptr;
        return error;
    }
    // FT_New_Library registers no modules, so without this step the library would have no font
    // drivers to open a face with.
    FT_Add_Default_Modules(*library);
    g_Records[*library] = record;
    return 0;
}

int FontInitFreeTypeWithEngineMemory(FT_Library* library)
{
    auto* record = static_cast<FT_Memory>(AllocateWithLabel(sizeof(FT_MemoryRec_), kMemFont, 16, __FILE__, __LINE__));
    return FontInitFreeType(library, kEngineMemory, record);
}

int FontDoneFreeType(FT_Library library)
{
    if (library == nullptr)
        return 0;
    // FreeType releases its blocks through the record, so the record has to outlive this call.
    // Afterwards the handle serves only as a map key.
    FT_Done_Library(library);
    auto it = g_Records.find(library);
    if (it != g_Records.end())
    {
        FreeWithLabel(it->second, kMemFont);
        g_Records.erase(it);
    }
    return 0;
}

FT_Library GetFontFreeTypeLibrary()
{
    return g_Library;
}

void StartFontFreeType()
{
    if (g_Initialized)
        return;
    if (FontInitFreeTypeWithEngineMemory(&g_Library) != 0)
        ErrorString("Could not initialize FreeType");
    // Set after a failed start too, so further starts return early until StopFontFreeType clears
    // the flag.
    g_Initialized = true;
}

void StopFontFreeType()
{
    if (!g_Initialized)
        return;
    FontDoneFreeType(g_Library);
    g_Library = nullptr;
    g_Initialized = false;
}

} // namespace Orvex
