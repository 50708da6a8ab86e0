// The friends cache as read back from its file: any text either throws the
// JSON reader's exception or gives maps whose keys match what they hold,
// and what was read writes back to text that reads the same. The writer
// drops bytes that are not UTF-8, which can make two read entries one: text
// with such bytes only has to settle after one more write.
#include "cloud/identity/HalveryFriendsStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace
{
bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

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
    const auto rewrite = [](const std::string& written)
    {
        std::map<std::string, tmv::HalveryUser> again;
        std::map<int32_t, std::map<std::string, tmv::HalverySocialNetworkProfile>> socialAgain;
        HalveryFriendsStore::fromCacheText(written, again, socialAgain);
        return HalveryFriendsStore::toCacheText(again, socialAgain);
    };
    std::string written = HalveryFriendsStore::toCacheText(friends, social);
    if (!isAscii(text))
        written = rewrite(written);
    if (rewrite(written) != written)
        std::abort();
    return 0;
}
