/*
 * Reads the assemblies named in a folder's digest list on one background thread and keeps bytes
 * and digests in a map until a loader takes them. The thread writes the map without taking the
 * mutex; the public functions hold the mutex and join the thread before they touch the map. A
 * failed read or thread start just leaves entries out, and TakeReadAheadAssembly then returns
 * false.
 */
#include "engine/scripting/AssemblyReadAhead.h"

#include "engine/base/Files.h"
#include "engine/scripting/AssemblyDigests.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex
{
namespace
{
struct ReadAssembly
{
    std::string bytes;
    std::string sha256;
};

// Both the stored keys and the looked-up paths pass through here, so "a/./b.dll" finds "a/b.dll".
// The work is on the text alone: a relative and an absolute path to one file stay different.
std::string NormalPath(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

// The listed assemblies (not their ahead-of-time images), read and hashed.
std::map<std::string, ReadAssembly> ReadListedAssemblies(const std::string& folder, const std::string& list)
{
    std::map<std::string, ReadAssembly> read;
    for (const AssemblyDigest& digest : ParseAssemblyDigestList(list))
    {
        if (!digest.fileName.ends_with(".dll"))
            continue;
        const std::string path = NormalPath(folder + "/" + digest.fileName);
        ReadAssembly assembly;
        if (!ReadFileToString(assembly.bytes, path))
            continue;
        assembly.sha256 = Sha256Hex(assembly.bytes.data(), assembly.bytes.size());
        read.emplace(path, std::move(assembly));
    }
    return read;
}

struct ReadAhead
{
    std::mutex mutex;
    std::thread thread;
    std::map<std::string, ReadAssembly> assemblies;
    // Called with the mutex held.
    void Finish()
    {
        if (thread.joinable())
            thread.join();
    }
    // A std::thread destroyed while joinable terminates the process, so the global joins at exit.
    ~ReadAhead() { Finish(); }
};
ReadAhead g_ReadAhead;
} // namespace

void StartAssemblyReadAhead(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_ReadAhead.mutex);
    // The old thread has to end before the map is cleared, since it assigns the whole map when it
    // is done.
    g_ReadAhead.Finish();
    g_ReadAhead.assemblies.clear();
    // The list is read here: a folder without one reads nothing ahead.
    std::string list;
    if (GetAssemblyDigestListState(folder) != AssemblyDigestListState::kReadable ||
        !ReadFileToString(list, folder + "/" + kAssemblyDigestListName))
        return;
    try
    {
        g_ReadAhead.thread = std::thread([folder, list = std::move(list)]
                                         { g_ReadAhead.assemblies = ReadListedAssemblies(folder, list); });
    }
    catch (const std::system_error&)
    {
        // Then each assembly is read as it loads.
    }
}

bool TakeReadAheadAssembly(const std::string& path, std::string& bytes, std::string& sha256)
{
    std::lock_guard<std::mutex> lock(g_ReadAhead.mutex);
    g_ReadAhead.Finish();
    const auto found = g_ReadAhead.assemblies.find(NormalPath(path));
    if (found == g_ReadAhead.assemblies.end())
        return false;
    bytes = std::move(found->second.bytes);
    sha256 = std::move(found->second.sha256);
    g_ReadAhead.assemblies.erase(found);
    return true;
}

void ReleaseAssemblyReadAhead()
{
    std::lock_guard<std::mutex> lock(g_ReadAhead.mutex);
    g_ReadAhead.Finish();
    g_ReadAhead.assemblies.clear();
}

} // namespace Orvex
