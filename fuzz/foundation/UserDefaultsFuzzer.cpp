// The user-defaults file is read back at every start: whatever it holds must
// load without harm, and what loads must survive a write and a second load.
// Bytes that start with the format's name are the whole file, so the header
// check is fuzzed too (an unreadable file is set aside before the store
// writes its own); other bytes are the lines after the store's header.

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/DiskSync.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{

int NoSync(int)
{
    return 0;
}

// One folder for the whole run, removed when the fuzzer ends. Writes are not
// synced to the disk: a sync per input costs the run most of its inputs.
std::filesystem::path Folder()
{
    static const bool unsynced = (platform::SetDiskSyncFunction(&NoSync), true);
    (void)unsynced;
    static const Orvex::engine_test::ScopedTempFolder folder("orvex-fuzz-defaults");
    return folder.Path();
}

// Equal values, with NaN equal to itself.
bool SameValue(const std::optional<platform::UserDefaults::Value>& a,
               const std::optional<platform::UserDefaults::Value>& b)
{
    if (a && b && std::holds_alternative<double>(*a) && std::holds_alternative<double>(*b))
    {
        const double x = std::get<double>(*a), y = std::get<double>(*b);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string kName = "orvex-user-defaults";
    const bool whole = size >= kName.size() && std::memcmp(data, kName.data(), kName.size()) == 0;
    const std::filesystem::path file = Folder() / "UserDefaults.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!whole)
            out << "orvex-user-defaults 1\n";
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::UserDefaults first(file);
    if (!first.Synchronize())
        std::abort();
    platform::UserDefaults second(file);
    const std::vector<std::string> keys = first.Keys();
    if (keys != second.Keys())
        std::abort();
    for (const std::string& key : keys)
        if (!SameValue(first.Find(key), second.Find(key)))
            std::abort();
    // Files set aside as unreadable would pile up over the run.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        if (entry.path().filename() != file.filename())
            std::filesystem::remove(entry.path(), ec);
    return 0;
}
