#pragma once

// The digest list the data build writes beside the shipped script assemblies
// and the player checks before it hands an assembly's bytes to the runtime:
// a damaged assembly is refused as unreadable instead of reaching the
// runtime's loader, which asserts on bad metadata. Cost: one SHA-256 pass over
// each assembly as it is loaded.
//
// The list ("assemblies.sha256" in the assemblies' folder) has one line per
// assembly and per ahead-of-time image, as sha256sum writes them: 64
// lowercase hex digits, two spaces, the file name relative to the folder.

#include <cstddef>
#include <string>
#include <vector>

namespace Orvex
{
inline constexpr char kAssemblyDigestListName[] = "assemblies.sha256";

struct AssemblyDigest
{
    std::string fileName;
    std::string sha256; // 64 lowercase hex digits
};

std::string Sha256Hex(const void* data, std::size_t size);
std::string FormatAssemblyDigestList(const std::vector<AssemblyDigest>& digests);
// Lines that are not a digest and a name are skipped.
std::vector<AssemblyDigest> ParseAssemblyDigestList(const std::string& text);

enum class AssemblyDigestCheck
{
    kNoList, // the folder has no list: data built without one loads as it is
    kMatches,
    kMismatch,       // listed with other bytes, or not listed while the folder has a list
    kUnreadableList, // the folder has a list that cannot be read: nothing there can be checked
};

enum class AssemblyDigestListState
{
    kMissing,
    kReadable,
    kUnreadable, // present, but no regular file that can be read whole
    kNotChecked, // digests are not checked in this process
};

// The state of the list in an assemblies' folder.
AssemblyDigestListState GetAssemblyDigestListState(const std::string& folder);

// Checks the bytes read from assemblyPath against the list beside it; with
// their digest given (made when they were read) they are not hashed again.
AssemblyDigestCheck CheckAssemblyDigest(const std::string& assemblyPath, const std::string& bytes,
                                        const std::string* bytesSha256 = nullptr);

// The ahead-of-time images the runtime finds in an assemblies' folder: beside
// the assemblies ("X.dll.so") and in its runtime root's cache
// ("mono/aot-cache/<arch>/X.dll.so"), named relative to the folder as the
// list names them, sorted.
std::vector<std::string> ListAheadOfTimeImages(const std::string& folder);

// The images of the folder (as listed above) that do not match the digest
// list beside them: listed with other bytes, not listed, or no regular file.
// None when the folder has no list; all when its list cannot be read. Cost:
// one SHA-256 pass over every image.
std::vector<std::string> FindMismatchedImages(const std::string& folder);

// On by default. The data builder turns it off: it runs with the assemblies
// the build just made, whose list the build may write only after it.
void SetAssemblyDigestsChecked(bool checked);

} // namespace Orvex
