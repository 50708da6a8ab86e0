// A user record read from any JSON value never throws, and writing what was
// read and reading it again gives the same record.
#include "cloud/identity/UserRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    util::JSON value;
    try
    {
        value.parse(text);
    }
    catch (const util::JSON::ParseError&)
    {
        return 0;
    }
    const tmv::HalveryUser user = tmv::readHalveryUser(value);
    const tmv::HalveryUser again = tmv::readHalveryUser(tmv::toJSON(user));
    if (again.accountId != user.accountId || again.nickName != user.nickName ||
        again.socialNetworks.size() != user.socialNetworks.size())
        std::abort();
    for (std::size_t i = 0; i < user.socialNetworks.size(); ++i)
    {
        const auto& a = user.socialNetworks[i];
        const auto& b = again.socialNetworks[i];
        if (a.provider != b.provider || a.id != b.id || a.avatarUrl != b.avatarUrl || a.name != b.name)
            std::abort();
    }
    return 0;
}
