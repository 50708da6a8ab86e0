// The keychain file is read on every call: whatever it holds must read as
// items or as none, and a change over it must leave a file that reads back
// with the change in it.

#include "platform/keychain/KeychainStore.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

std::filesystem::path Folder()
{
    static const Orvex::engine_test::ScopedTempFolder folder("orvex-fuzz-keychain");
    return folder.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = Folder() / "GenericPasswords.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::KeychainStore store(file);
    platform::KeychainItem found;
    (void)store.Find("com.orvex.GenericKeychainSuite", "player", &found);

    platform::KeychainItem item;
    item.service = "fuzz.GenericKeychainSuite";
    item.account = "account";
    item.data = std::string("v\0\xff", 3);
    const int added = store.Add(item);
    if (added == platform::KeychainSuccess || added == platform::KeychainDuplicateItem)
    {
        if (store.Update(item.service, item.account, item.data, "") != platform::KeychainSuccess)
            std::abort();
        if (store.Find(item.service, item.account, &found) != platform::KeychainSuccess || found.data != item.data)
            std::abort();
        if (store.Delete(item.service, item.account) != platform::KeychainSuccess)
            std::abort();
    }
    return 0;
}
