#include "engine/scripting/AssemblyDigests.h"

#include "engine/base/Files.h"

#include <openssl/evp.h>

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

} // namespace Orvex
