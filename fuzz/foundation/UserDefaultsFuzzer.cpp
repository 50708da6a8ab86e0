// The user-defaults file is read back at every start: whatever it holds must
// load without harm, and what loads must survive a write and a second load.

#include "platform/foundation/UserDefaults.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

// One folder for the whole run, removed when the fuzzer ends.
std::filesystem::path Folder()
{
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
    const std::filesystem::path file = Folder() / "UserDefaults.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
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
    return 0;
}
