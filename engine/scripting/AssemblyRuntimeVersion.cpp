/*
 * Finds the runtime version string in a managed assembly by following its headers: the DOS and PE
 * marks, the optional header, the CLI header and the metadata root. Addresses inside the image are
 * relative virtual ones, so FileOffset turns them into file positions through the section table. A
 * failed or short read ends in an empty optional, and TargetRuntimeVersion then tries the next
 * assembly by name.
 */
#include "engine/scripting/AssemblyRuntimeVersion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Orvex
{
namespace
{
// Reads little-endian fields at any offset of the file: only the headers,
// the section table and the metadata root are read, not the whole image.
class AssemblyFile
{
public:
    explicit AssemblyFile(const std::string& path) : m_In(path, std::ios::binary) {}

    bool Read(std::size_t at, std::size_t size, unsigned char* out)
    {
        if (!m_In.seekg(static_cast<std::streamoff>(at)))
            return false;
        m_In.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
        const bool whole = m_In.gcount() == static_cast<std::streamsize>(size);
        // A short read sets the eof and fail bits; without clearing them, later reads at valid
        // offsets would fail too.
        m_In.clear();
        return whole;
    }

    std::optional<uint32_t> U16(std::size_t at)
    {
        unsigned char b[2];
        if (!Read(at, 2, b))
            return std::nullopt;
        return b[0] | (b[1] << 8);
    }

    std::optional<uint32_t> U32(std::size_t at)
    {
        unsigned char b[4];
        if (!Read(at, 4, b))
            return std::nullopt;
        // The top byte is widened to unsigned first, since shifting 0x80 or more by 24 would not
        // fit in an int.
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }

private:
    std::ifstream m_In;
};

// The file offset of a relative virtual address, through the section table.
std::optional<std::size_t> FileOffset(AssemblyFile& file, std::size_t sections, uint32_t count, uint32_t rva)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        unsigned char entry[40];
        if (!file.Read(sections + i * 40, sizeof entry, entry))
            return std::nullopt;
        auto field = [&entry](int at) {
            return entry[at] | (entry[at + 1] << 8) | (entry[at + 2] << 16) | (static_cast<uint32_t>(entry[at + 3]) << 24);
        };
        const uint32_t virtualAddress = field(12);
        // The first test keeps the unsigned subtraction from wrapping. With a section at 0x2000
        // whose data starts at 0x200 in the file, rva 0x2008 gives 0x208.
        if (rva >= virtualAddress && rva - virtualAddress < std::max(field(8), field(16)))
            return static_cast<std::size_t>(field(20)) + (rva - virtualAddress);
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> ReadAssemblyRuntimeVersion(const std::string& path)
{
    AssemblyFile file(path);
    unsigned char mark[2];
    if (!file.Read(0, 2, mark) || mark[0] != 'M' || mark[1] != 'Z')
        return std::nullopt;
    const std::optional<uint32_t> pe = file.U32(0x3c);
    unsigned char signature[4];
    if (!pe || !file.Read(*pe, 4, signature) || std::memcmp(signature, "PE\0\0", 4) != 0)
        return std::nullopt;
    const std::optional<uint32_t> sectionCount = file.U16(*pe + 6);
    const std::optional<uint32_t> optionalSize = file.U16(*pe + 20);
    // 4 bytes of signature and 20 of file header come before the optional header.
    const std::size_t optional = *pe + 24;
    const std::optional<uint32_t> magic = file.U16(optional);
    if (!sectionCount || !optionalSize || !magic)
        return std::nullopt;
    // The data directories follow the optional header's fixed part, whose
    // length depends on the image's word size; the 15th is the CLI header.
    if (*magic != 0x10b && *magic != 0x20b)
        return std::nullopt;
    const std::size_t directories = optional + (*magic == 0x20b ? 112 : 96);
    // For 0x10b the 15 entries of 8 bytes end at 96 + 120 = 216, so an optional header shorter
    // than that has no CLI entry to read.
    if (directories + 15 * 8 > optional + *optionalSize)
        return std::nullopt;
    const std::size_t sections = optional + *optionalSize;
    const std::optional<uint32_t> cliAddress = file.U32(directories + 14 * 8);
    // An unset value passes down this chain without being dereferenced, so one test at its end
    // covers all the steps.
    const std::optional<std::size_t> cli =
        cliAddress ? FileOffset(file, sections, *sectionCount, *cliAddress) : std::nullopt;
    const std::optional<uint32_t> rootAddress = cli ? file.U32(*cli + 8) : std::nullopt;
    const std::optional<std::size_t> root =
        rootAddress ? FileOffset(file, sections, *sectionCount, *rootAddress) : std::nullopt;
    const std::optional<uint32_t> rootMark = root ? file.U32(*root) : std::nullopt;
    const std::optional<uint32_t> length = root ? file.U32(*root + 12) : std::nullopt;
    if (!rootMark || *rootMark != 0x424a5342 || !length || *length == 0 || *length > 255)
        return std::nullopt;
    char text[256] = {};
    if (!file.Read(*root + 16, *length, reinterpret_cast<unsigned char*>(text)))
        return std::nullopt;
    // The stored length can include zero padding: "v4.0.30319" is 10 characters held in 12 bytes,
    // and strnlen cuts it back to 10.
    const std::string version(text, strnlen(text, *length));
    if (version.empty())
        return std::nullopt;
    return version;
}

std::string TargetRuntimeVersion(const std::vector<std::string>& folders, const std::string& fallback)
{
    for (const std::string& folder : folders)
    {
        std::error_code error;
        std::vector<std::string> assemblies;
        // An unreadable folder only ends this loop; the next folder is still tried.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".dll")
                assemblies.push_back(it->path().string());
        // Directory order is unspecified; sorting makes the choice of assembly repeatable.
        std::sort(assemblies.begin(), assemblies.end());
        for (const std::string& assembly : assemblies)
            if (std::optional<std::string> version = ReadAssemblyRuntimeVersion(assembly))
                return *version;
    }
    return fallback;
}
} // namespace Orvex
