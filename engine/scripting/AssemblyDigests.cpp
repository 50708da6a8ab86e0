/*
 * Writes and parses the SHA-256 list of an assemblies' folder and compares files against it.
 * ReadDigestList sits under the checks: it turns the process-wide switch and the condition of the
 * list file into one state, and the callers map that state to a verdict. CheckAssemblyDigest
 * compares bytes already in memory, while FindMismatchedImages streams the images from disk on
 * several threads. A digest that could not be made is an empty string, which equals no parsed
 * digest and so counts as a mismatch.
 */
#include "engine/scripting/AssemblyDigests.h"

#include "engine/base/Files.h"
#include "engine/base/Thread.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <sstream>
#include <system_error>
#include <thread>

namespace Orvex
{
namespace
{
// Uppercase digits are refused because digests are later compared as plain strings with ToHex's
// lowercase output.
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

// Writes the high half of a byte first: 0x3f gives "3f", and the 32 bytes of a SHA-256 give 64
// digits.
std::string ToHex(const unsigned char* digest, unsigned int length)
{
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

struct DigestContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Streams the file through a small buffer: the images come to tens of
// megabytes, and a copy of each in memory cost more than its digest.
// Empty when the file cannot be read whole.
std::string Sha256HexOfFile(const std::string& path, std::vector<unsigned char>& buffer)
{
    // Non-blocking: a FIFO put in a listed file's place must not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat info;
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    // The checks run on the open descriptor, so the file found to be regular is the very file that
    // is read.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && context != nullptr &&
              EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    while (ok)
    {
        // The buffer must not be empty: a read of zero bytes returns 0 and would pass for the end
        // of the file.
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got == 0)
            break;
        // A read interrupted by a signal leaves ok true and is tried again; another error ends the
        // loop and the result is empty.
        if (got < 0)
            ok = errno == EINTR;
        else
            ok = EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) == 1;
    }
    close(fd);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Testing ok first keeps a context that could not be allocated away from the final call.
    if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    return ToHex(digest, length);
}
} // namespace

std::string Sha256Hex(const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return ToHex(digest, length);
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
        // 67 is 64 digits, two spaces and at least one character of name. The name runs from
        // position 66 to the line's end, so spaces in it are kept.
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0 || !IsDigest(line.substr(0, 64)))
            continue;
        digests.push_back(AssemblyDigest{line.substr(66), line.substr(0, 64)});
    }
    return digests;
}

namespace
{
// Read by each ReadDigestList call; while it is false, a folder counts as unchecked even if it
// holds a list.
std::atomic<bool> gDigestsChecked{true};
}

void SetAssemblyDigestsChecked(bool checked)
{
    gDigestsChecked = checked;
}

namespace
{
// Fills text when the list is read.
AssemblyDigestListState ReadDigestList(const std::string& folder, std::string& text)
{
    if (!gDigestsChecked)
        return AssemblyDigestListState::kNotChecked;
    const std::filesystem::path path = std::filesystem::path(folder) / kAssemblyDigestListName;
    if (ReadFileToString(text, path.string()))
        return AssemblyDigestListState::kReadable;
    // Only a list that is not there at all means data built without one: a
    // list that is there but cannot be read checks nothing, and is refused.
    std::error_code code;
    // symlink_status does not follow links, so a dangling link counts as present and gives
    // kUnreadable rather than kMissing.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, code);
    return status.type() == std::filesystem::file_type::not_found ? AssemblyDigestListState::kMissing
                                                                     : AssemblyDigestListState::kUnreadable;
}
} // namespace

AssemblyDigestListState GetAssemblyDigestListState(const std::string& folder)
{
    std::string text;
    return ReadDigestList(folder, text);
}

AssemblyDigestCheck CheckAssemblyDigest(const std::string& assemblyPath, const std::string& bytes,
                                        const std::string* bytesSha256)
{
    const std::filesystem::path path(assemblyPath);
    std::string text;
    switch (ReadDigestList(path.parent_path().string(), text))
    {
    case AssemblyDigestListState::kReadable: break;
    case AssemblyDigestListState::kUnreadable: return AssemblyDigestCheck::kUnreadableList;
    // Takes in kMissing and kNotChecked, so turning the checks off looks to the caller like a
    // folder without a list.
    default: return AssemblyDigestCheck::kNoList;
    }
    const std::string name = path.filename().string();
    for (const AssemblyDigest& digest : ParseAssemblyDigestList(text))
    {
        // Only the bare file name is compared, and the first entry with that name decides. The
        // bytes are hashed only after a name matches, so an assembly that is not listed is refused
        // without a hash.
        if (digest.fileName == name)
        {
            const std::string sha256 = bytesSha256 != nullptr ? *bytesSha256 : Sha256Hex(bytes.data(), bytes.size());
            return digest.sha256 == sha256 ? AssemblyDigestCheck::kMatches : AssemblyDigestCheck::kMismatch;
        }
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
            // Whatever the kind: the runtime opens any entry of an image's name, and a
            // FIFO, a device or a folder listed as no image is set aside, never opened.
            const std::string name = entry.path().filename().string();
            // The strict size test leaves out a file named just ".dll.so".
            if (name.size() > kImageEnding.size() && name.ends_with(kImageEnding))
                names.push_back(prefix + name);
        }
    };
    addImages(folder, "");
    std::error_code code;
    // With the error code, a missing cache folder gives an empty range instead of an exception.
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
    const AssemblyDigestListState state = ReadDigestList(folder, text);
    if (state == AssemblyDigestListState::kUnreadable)
        return ListAheadOfTimeImages(folder);
    if (state != AssemblyDigestListState::kReadable)
        return mismatched;
    const std::vector<AssemblyDigest> digests = ParseAssemblyDigestList(text);
    const std::vector<std::string> names = ListAheadOfTimeImages(folder);
    // These point into digests, which must therefore not change until the hashing is done.
    std::vector<const AssemblyDigest*> listed(names.size(), nullptr);
    std::vector<std::uintmax_t> sizes(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const auto found = std::find_if(digests.begin(), digests.end(), [&name = names[i]](const AssemblyDigest& digest)
                                        { return digest.fileName == name; });
        listed[i] = found == digests.end() ? nullptr : &*found;
        std::error_code code;
        // file_size returns the largest uintmax_t on failure, so such an image is sorted first;
        // sizes affect the order of work, not the result.
        sizes[i] = std::filesystem::file_size(folder + "/" + names[i], code);
    }

    // The images are hashed side by side, largest first, on up to four
    // threads: on one their digests were most of the runtime's start, and
    // more only contended with the graphics driver starting beside them.
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    // char and not bool: vector<bool> packs its elements, and threads writing neighbouring ones
    // would race.
    std::vector<char> matches(names.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto hashImages = [&]()
    {
        constexpr std::size_t kBufferBytes = 64 * 1024;
        std::vector<unsigned char> buffer(kBufferBytes);
        // The atomic counter hands each position to one thread, so no two write the same element
        // of matches.
        for (std::size_t at = next++; at < order.size(); at = next++)
        {
            const std::size_t i = order[at];
            matches[i] = listed[i] != nullptr && listed[i]->sha256 == Sha256HexOfFile(folder + "/" + names[i], buffer);
        }
    };
    constexpr std::size_t kMostThreads = 4;
    // This thread hashes too, so the helpers start at 1: three images on eight processors give
    // three threads, two of them helpers.
    const std::size_t threads =
        std::min({names.size(), kMostThreads, static_cast<std::size_t>(GetSystemProcessorCount())});
    std::vector<std::thread> helpers;
    try
    {
        for (std::size_t i = 1; i < threads; ++i)
            helpers.emplace_back(hashImages);
    }
    catch (const std::system_error&)
    {
        // Without more threads the rest is hashed on this one.
    }
    hashImages();
    // Joining comes before matches is read, and a std::thread destroyed while joinable would end
    // the process.
    for (std::thread& helper : helpers)
        helper.join();

    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (!matches[i])
            mismatched.push_back(names[i]);
    }
    return mismatched;
}

} // namespace Orvex
