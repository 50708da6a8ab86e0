// The wallet document: applying any answer changes the lists or throws the
// JSON reader's exception (the service's code -4), nothing else. The
// pending-consume list lives in the registry of a scratch data folder.
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/wallet/internal/WalletImpl.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        // One folder a process, removed when it exits.
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("fuzz_wallet_answer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        io::setAppDataPath(folder.string());
        std::atexit([]
                    {
                        std::error_code ignored;
                        std::filesystem::remove_all(folder, ignored);
                    });
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tmv::wallet::WalletImpl wallet(nullptr, "store");
    try
    {
        wallet.apply(tmv::wallet::WalletImpl::parseState(text));
    }
    catch (const util::JSON::JSONException&)
    {
    }
    for (const tmv::wallet::Voucher& voucher : wallet.vouchers)
    {
        if (voucher.getClientData().count(""))
            std::abort();
    }
    return 0;
}
