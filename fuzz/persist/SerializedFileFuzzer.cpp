// Opens arbitrary bytes as a serialized file, as a downloaded bundle or a
// damaged data folder would hand them over, and reads every object it lists.
// A malformed file must fail to open or read with a message, never crash.

#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/Object.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/transfer/CacheReader.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
int Silent(int, const char*, va_list)
{
    return 0;
}

bool Initialize()
{
    SetConsolePrintHook(&Silent);
    Orvex::StartObjectModel({&RegisterCoreClassCallbacks});
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialized = Initialize();
    (void)initialized;

    // Blocks of 64 bytes exercise reads that cross block edges.
    constexpr int kBlockSize = 64;
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((size / kBlockSize + 1) * kBlockSize, 0);
    std::vector<std::uint8_t*> blocks;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlockSize)
        blocks.push_back(bytes.data() + offset);

    SerializedFile file;
    if (!file.InitializeReadFromMemory(blocks, static_cast<int>(size), kBlockSize, 0, 0x100))
        return 0;
    std::vector<int> localIDs;
    file.GetAllFileIDs(localIDs);
    for (int localID : localIDs)
    {
        Object* object = nullptr;
        file.ReadObject(localID, 0, kCreateObjectDefault, false, object);
        if (object != nullptr)
            DestroySingleObject(object);
    }
    return 0;
}

} // namespace Orvex
