// Writes the LZMA target's seeds with the cloud client's own compressor: each
// file given (the sample's texts, say) becomes one blob, as the client stores
// and sends them.
//   fuzz_lzma_seed_writer fuzz/framework/corpus/fuzz_lzma_blob content/menu/texts/*.json

#include "cloud/core/Lzma.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: fuzz_lzma_seed_writer <seed folder> <file>...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(folder / ("lzma-" + std::filesystem::path(argv[i]).filename().string()),
                          std::ios::binary | std::ios::trunc);
        out << tmv::compressLzma(text);
    }
    return 0;
}
