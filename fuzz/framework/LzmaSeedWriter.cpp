// Writes the LZMA target's seeds with the cloud client's own compressor: each
// file given (the sample's texts) becomes one blob, as the client stores and
// sends them; with --storage, one "SDKv2" value of the storage service.
//   orvex-fuzz-seeds-lzma fuzz/framework/corpus/fuzz_lzma_blob content/menu/texts/*.json
//     content/audio/soundTable.json content/race/powerupTuning.json
//   orvex-fuzz-seeds-lzma --storage fuzz/storage/corpus/fuzz_storage_value <the same files>

#include "cloud/core/encoding/Lzma.h"
#include "cloud/storage/internal/StorageImpl.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const bool storage = argc > 1 && std::string(argv[1]) == "--storage";
    const int first = storage ? 2 : 1;
    if (argc < first + 2)
    {
        std::fprintf(stderr, "usage: orvex-fuzz-seeds-lzma [--storage] <seed folder> <file>...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[first];
    std::filesystem::create_directories(folder);
    for (int i = first + 1; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = std::filesystem::path(argv[i]).filename().string();
        std::ofstream out(folder / ((storage ? "sdkv2-" : "lzma-") + name), std::ios::binary | std::ios::trunc);
        out << (storage ? tmv::StorageImpl::encodeValue(text, "SDKv2") : tmv::compressLzma(text));
    }
    return 0;
}
