#pragma once

// Writes asset-bundle web streams: "OrvexWeb" (LZMA) or "OrvexRaw", one level,
// a directory of the files and their CRC-32 (the value a download checks).

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
struct BundleFileData
{
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct WebStreamWriteOptions
{
    bool compressed = true;
    std::uint32_t streamVersion = 3;
    std::string playerVersion = "3.x.x";
    std::string engineVersion = "4.6.1f1";
};

// The decompressed data area: the directory, then each file in order.
std::vector<std::uint8_t> BuildWebStreamDataArea(const std::vector<BundleFileData>& files);
// The CRC-32 of the files' contents in directory order.
std::uint32_t ComputeBundleCRC(const std::vector<BundleFileData>& files);
// False with an error text when a name is not usable or compression fails.
bool WriteWebStream(const std::vector<BundleFileData>& files, const WebStreamWriteOptions& options,
                    std::vector<std::uint8_t>& out, std::string& error);
// Packs the named files of `folder` into a web stream file at `outputPath`;
// `crc` receives the value a download checks.
bool WriteBundleFromFolder(const std::string& folder, const std::vector<std::string>& names,
                           const WebStreamWriteOptions& options, const std::string& outputPath, std::uint32_t& crc,
                           std::string& error);

} // namespace Orvex
