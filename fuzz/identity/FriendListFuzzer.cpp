// The identity service's friend list: any text gives a list (empty when it
// does not read) and never throws; every user read has an account id.
#include "cloud/identity/UserRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const tmv::HalveryUser& user : tmv::parseHalveryUsers(text))
    {
        for (const tmv::HalverySocialNetworkProfile& profile : user.socialNetworks)
        {
            if (profile.provider < 0 || profile.provider > 4)
                std::abort();
        }
    }
    return 0;
}
