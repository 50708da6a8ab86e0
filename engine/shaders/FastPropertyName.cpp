/*
 * Interns property names as integer IDs. Init looks the name up in a shared map and, for a new
 * name, has ChooseId pick a tagged built-in ID or the next running number. GetName goes back by
 * decoding the tag, or by scanning the map for plain IDs. One mutex guards the map and the
 * counter, and is held while the built-in tables are built or freed, which keeps those two steps
 * apart.
 */
#include "engine/shaders/FastPropertyName.h"

#include "engine/shaders/BuiltinParamNames.h"

#include <zlib.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Orvex
{
namespace
{

struct CStringLess
{
    bool operator()(const std::string& a, const std::string& b) const { return std::strcmp(a.c_str(), b.c_str()) < 0; }
};
using NameTable = std::map<std::string, int32_t, CStringLess>;

// Interning happens on the loading thread as well as the main thread.
std::mutex g_Mutex;
std::unique_ptr<NameTable> g_Table;
// Guarded by g_Mutex. Cleanup leaves it alone, so an ID held from before can't come to mean
// another name.
uint32_t g_NextPlainId = 0;

const char kNonInit[] = "<noninit>";

// Call with g_Mutex held, and only for a name not yet in the map, as a plain name uses up a
// number. "_Time" is vector 63 and gets 0x4000003F. An alias gets the ID of its canonical name, so
// the two compare equal.
int32_t ChooseId(const char* name)
{
    int index = 0;
    if (LookupBuiltinVectorParam(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | static_cast<uint32_t>(index));
    if (LookupBuiltinMatrixParam(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinMatrixTag | static_cast<uint32_t>(index));
    if (LookupBuiltinTexture(name, index))
        return static_cast<int32_t>(FastPropertyName::kBuiltinTextureTag | static_cast<uint32_t>(index));
    return static_cast<int32_t>(g_NextPlainId++);
}

const char* OrNonInit(const char* name)
{
    return name != nullptr ? name : kNonInit;
}

} // namespace

int32_t FastPropertyName::Init(const char* name)
{
    // A null name is interned as the empty string.
    if (name == nullptr)
        name = "";
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Table)
    {
        BuildBuiltinParamTables();
        g_Table = std::make_unique<NameTable>();
    }
    auto it = g_Table->find(name);
    if (it == g_Table->end())
        it = g_Table->emplace(name, ChooseId(name)).first;
    id = it->second;
    return id;
}

const char* FastPropertyName::GetName(int32_t id)
{
    // Tested first because -1 has both top bits set and would be taken for a texture ID.
    if (id == -1)
        return kNonInit;
    // Built-in IDs are answered from constant arrays, without the lock. An alias therefore comes
    // back under its canonical name.
    const uint32_t tag = static_cast<uint32_t>(id) & kTagMask;
    const int index = static_cast<int>(static_cast<uint32_t>(id) & kIndexMask);
    if (tag == kBuiltinTextureTag)
        return OrNonInit(GetBuiltinTextureName(index));
    if (tag == kBuiltinMatrixTag)
        return OrNonInit(GetBuiltinMatrixParamName(index));
    if (tag == kBuiltinVectorTag)
        return OrNonInit(GetBuiltinVectorParamName(index));

    // The map is keyed by name, so finding a plain ID takes a walk over the entries.
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Table)
        for (const auto& [text, stored] : *g_Table)
            if (stored == id)
                return text.c_str(); // map nodes never move
    return kNonInit;
}

// Hashes each interned name on every call, so the cost grows with the table. The loop doesn't stop
// at a match, which is what lets the last one win.
int32_t FastPropertyName::FindByNameHash(uint32_t hash)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    int32_t result = -1;
    if (g_Table)
        for (const auto& [text, stored] : *g_Table)
            if (ComputePropertyNameHash(text.c_str()) == hash)
                result = stored;
    return result;
}

void FastPropertyName::Cleanup()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Table.reset();
    FreeBuiltinParamTables();
}

uint32_t ComputePropertyNameHash(const char* name)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name)));
    // Dropping the top four bits means different names can share a hash more readily than with the
    // full CRC.
    return static_cast<uint32_t>(crc) & 0x0FFFFFFFu;
}

} // namespace Orvex
