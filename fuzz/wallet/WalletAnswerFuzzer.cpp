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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fuzz_wallet_answer";
        std::filesystem::create_directories(folder);
        io::setAppDataPath(folder.string());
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
