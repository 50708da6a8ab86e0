// The store's catalogue and purchase files are read at every start: any
// content must read as a catalogue or a clear refusal, and a store over it
// must answer product requests and restores without harm.

#include "platform/store/StoreSimulator.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{

std::filesystem::path Folder()
{
    static const Orvex::engine_test::ScopedTempFolder folder("orvex-fuzz-store");
    return folder.Path();
}

void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path catalogue = Folder() / "Catalogue.json";
    const std::filesystem::path purchases = Folder() / "Purchases.json";
    Write(catalogue, text);
    // The same bytes as the purchases file: it is read through its own path.
    Write(purchases, text);

    std::vector<platform::StoreCatalogueEntry> entries;
    std::string error;
    platform::ReadStoreCatalogue(catalogue, entries, &error);
    for (const platform::StoreCatalogueEntry& entry : entries)
        (void)platform::FormatStorePrice(entry.product.price, entry.product.priceLocale);

    platform::StoreSimulator store(catalogue, purchases);
    std::vector<std::string> ids;
    for (const platform::StoreCatalogueEntry& entry : entries)
        ids.push_back(entry.product.id);
    ids.push_back("unknown");
    (void)store.RequestProducts(ids);
    store.RestoreCompletedTransactions();
    store.ProcessQueue();
    return 0;
}
