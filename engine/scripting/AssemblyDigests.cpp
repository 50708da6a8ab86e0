#include "engine/scripting/AssemblyDigests.h"

#include "engine/base/Files.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>

namespace Orvex
{
namespace
{
bool IsDigest(const std::string& text)
{
    if (text.size() != 64)
        return false;
    for (char c : text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
} // namespace

std::string Sha256Hex(const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

std::string FormatAssemblyDigestList(const std::vector<AssemblyDigest>& digests)
{
    std::string text;
    for (const AssemblyDigest& digest : digests)
        text += digest.sha256 + "  " + digest.fileName + "\n";
    return text;
}

std::vector<AssemblyDigest> ParseAssemblyDigestList(const std::string& text)
{
    std::vector<AssemblyDigest> digests;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0 || !IsDigest(line.substr(0, 64)))
            continue;
        digests.push_back(AssemblyDigest{line.substr(66), line.substr(0, 64)});
    }
    return digests;
}

namespace
{
std::atomic<bool> gDigestsChecked{true};
}

void SetAssemblyDigestsChecked(bool checked)
{
    gDigestsChecked = checked;
}

AssemblyDigestCheck CheckAssemblyDigest(const std::string& assemblyPath, const std::string& bytes)
{
    if (!gDigestsChecked)
        return AssemblyDigestCheck::kNoList;
    const std::filesystem::path path(assemblyPath);
    std::string text;
    if (!ReadFileToString(text, (path.parent_path() / kAssemblyDigestListName).string()))
        return AssemblyDigestCheck::kNoList;
    const std::string name = path.filename().string();
    for (const AssemblyDigest& digest : ParseAssemblyDigestList(text))
    {
        if (digest.fileName == name)
            return digest.sha256 == Sha256Hex(bytes.data(), bytes.size()) ? AssemblyDigestCheck::kMatches
                                                                          : AssemblyDigestCheck::kMismatch;
    }
    return AssemblyDigestCheck::kMismatch;
}

std::vector<std::string> ListAheadOfTimeImages(const std::string& folder)
{
    namespace fs = std::filesystem;
    constexpr std::string_view kImageEnding = ".dll.so";
    std::vector<std::string> names;
    const auto addImages = [&names, kImageEnding](const fs::path& at, const std::string& prefix)
    {
        std::error_code code;
        for (const fs::directory_entry& entry : fs::directory_iterator(at, code))
        {
            const std::string name = entry.path().filename().string();
            std::error_code kind;
            if (name.size() > kImageEnding.size() && name.ends_with(kImageEnding) && entry.is_regular_file(kind))
                names.push_back(prefix + name);
        }
    };
    addImages(folder, "");
    std::error_code code;
    for (const fs::directory_entry& arch : fs::directory_iterator(fs::path(folder) / "mono" / "aot-cache", code))
    {
        std::error_code kind;
        if (arch.is_directory(kind))
            addImages(arch.path(), "mono/aot-cache/" + arch.path().filename().string() + "/");
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FindMismatchedImages(const std::string& folder)
{
    std::vector<std::string> mismatched;
    std::string text;
    if (!gDigestsChecked || !ReadFileToString(text, folder + "/" + kAssemblyDigestListName))
        return mismatched;
    const std::vector<AssemblyDigest> digests = ParseAssemblyDigestList(text);
    for (const std::string& name : ListAheadOfTimeImages(folder))
    {
        const auto listed = std::find_if(digests.begin(), digests.end(),
                                         [&name](const AssemblyDigest& digest) { return digest.fileName == name; });
        std::string bytes;
        if (listed == digests.end() || !ReadFileToString(bytes, folder + "/" + name) ||
            listed->sha256 != Sha256Hex(bytes.data(), bytes.size()))
            mismatched.push_back(name);
    }
    return mismatched;
}

} // namespace Orvex
