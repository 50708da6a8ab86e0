// The friends cache as read back from its file: any text either throws the
// JSON reader's exception or gives maps whose keys match what they hold,
// and what was read writes back to text that reads the same.
#include "cloud/identity/HalveryFriendsStore.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tmv::friends::HalveryFriendsStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, tmv::HalveryUser> friends;
    std::map<int32_t, std::map<std::string, tmv::HalverySocialNetworkProfile>> social;
    try
    {
        HalveryFriendsStore::fromCacheText(text, friends, social);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    for (const auto& [id, user] : friends)
        if (id != user.accountId)
            std::abort();
    for (const auto& [network, byUid] : social)
        for (const auto& [uid, profile] : byUid)
            if (profile.provider != network || profile.id != uid)
                std::abort();
    const std::string written = HalveryFriendsStore::toCacheText(friends, social);
    std::map<std::string, tmv::HalveryUser> again;
    std::map<int32_t, std::map<std::string, tmv::HalverySocialNetworkProfile>> socialAgain;
    HalveryFriendsStore::fromCacheText(written, again, socialAgain);
    if (HalveryFriendsStore::toCacheText(again, socialAgain) != written)
        std::abort();
    return 0;
}
