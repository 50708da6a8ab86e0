// Reads game objects, transforms and a cursor window from arbitrary bytes,
// as a serialized file or a downloaded bundle would hand them over.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/ReadCursor.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
bool Initialize()
{
    Orvex::StartObjectModel({&RegisterCoreClassCallbacks});
    return true;
}

template <class T>
void ReadAs(const std::vector<std::uint8_t>& bytes, std::uint32_t flags)
{
    T* object = ProduceObject<T>();
    ReadObjectFromVector(*object, bytes, flags);
    if constexpr (std::is_same_v<T, Transform>)
        object->GetChildrenInternal().clear(); // unresolved links must not be followed on deletion
    DestroySingleObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;
    if (size < 1)
        return 0;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const std::uint32_t flags = (data[0] & 1) ? std::uint32_t(kTransferSerializedFile) : 0u;
    switch ((data[0] >> 1) % 3)
    {
    case 0:
        ReadAs<Orvex::GameObject>(bytes, flags);
        break;
    case 1:
        ReadAs<Transform>(bytes, flags);
        break;
    default:
    {
        // A window of the data read in odd pieces, past its end included.
        MemoryCacheReader reader(bytes);
        ReadCursor cursor;
        const std::size_t start = bytes.empty() ? 0 : data[0] % bytes.size();
        cursor.Begin(reader, start, bytes.size() - start);
        std::uint8_t buffer[300];
        for (std::size_t i = 0; i < bytes.size() && i < 64; ++i)
        {
            const std::size_t piece = bytes[i] % sizeof buffer;
            cursor.ReadDirect(buffer, piece);
            cursor.Align();
        }
        cursor.End();
        break;
    }
    }
    return 0;
}

} // namespace Orvex
