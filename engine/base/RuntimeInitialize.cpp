/*
 * Registration fills a fixed table of callback pairs; start-up sorts it in place and runs it
 * forwards, and shutdown walks the same table backwards, so clean-up order relies on that earlier
 * sort. The command line is kept as borrowed pointers: ParseEngineCommandLine must come before the
 * queries, and argv must outlive them. Stored strings go to the installed backend or else to a map
 * in memory, which shares one mutex with the copy buffer.
 */
#include "engine/base/RuntimeInitialize.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Orvex
{
namespace
{

struct InitRecord
{
    int order;
    RuntimeCallback initialize;
    RuntimeCallback cleanup;
};

const int kMaxRecords = 40;

// Static storage filled before main: plain data, no constructor runs.
InitRecord gRecords[kMaxRecords];
int gRecordCount = 0;

int gArgc = 0;
const char* const* gArgv = nullptr;
bool gBatchMode = false;
bool gAutomated = false;

const StoredStringBackend* gStoredBackend = nullptr;

Mutex& StateMutex()
{
    static Mutex mutex;
    return mutex;
}

std::map<std::string, std::string>& MemoryStore()
{
    static std::map<std::string, std::string> store;
    return store;
}

std::string& CopyBuffer()
{
    static std::string buffer;
    return buffer;
}

// Returns the index of the first match, so a repeated flag counts only once. The dash is added
// here: callers pass "batchmode" to find "-BatchMode".
int FindArgument(const char* name)
{
    std::string flag = std::string("-") + name;
    for (int i = 0; i < gArgc; ++i)
    {
        if (gArgv[i] != nullptr && StrICmp(gArgv[i], flag.c_str()) == 0)
            return i;
    }
    return -1;
}

} // namespace

void RegisterInitCleanupCallbacks(RegisterRuntimeInitializeAndCleanup*, RuntimeCallback initialize,
                                  RuntimeCallback cleanup, int order)
{
    // When the table is full the whole pair is dropped: neither its initialiser nor its clean-up
    // will run.
    if (gRecordCount >= kMaxRecords)
    {
        fprintf(stderr, "Too many run-time initialisers: at most %d can be registered\n", kMaxRecords);
        return;
    }
    gRecords[gRecordCount++] = InitRecord{order, initialize, cleanup};
}

void RunRuntimeInitializers()
{
    if (gRecordCount == 0)
        return;
    // This sort is not stable, so records of equal order may run in any sequence; an initialiser
    // that depends on another needs a higher order.
    std::sort(gRecords, gRecords + gRecordCount,
              [](const InitRecord& a, const InitRecord& b) { return a.order < b.order; });
    for (int i = 0; i < gRecordCount; ++i)
    {
        if (gRecords[i].initialize != nullptr)
            gRecords[i].initialize();
    }
}

void RunRuntimeCleanups()
{
    for (int i = gRecordCount - 1; i >= 0; --i)
    {
        if (gRecords[i].cleanup != nullptr)
            gRecords[i].cleanup();
    }
}

void ParseEngineCommandLine(int argc, const char* const* argv)
{
    gArgc = argc;
    gArgv = argv;
    // Must follow the two assignments above, since the look-up reads gArgc and gArgv.
    gBatchMode = HasCommandLineArgument("batchmode");
    gAutomated = HasCommandLineArgument("automated");
}

bool HasCommandLineArgument(const char* name)
{
    return FindArgument(name) >= 0;
}

std::vector<std::string> GetCommandLineArgumentValues(const char* name)
{
    std::vector<std::string> values;
    int index = FindArgument(name);
    if (index < 0)
        return values;
    // For "-level a b -automated" the values are "a" and "b". A negative number such as "-5" also
    // ends the list.
    for (int i = index + 1; i < gArgc && gArgv[i] != nullptr && gArgv[i][0] != '-'; ++i)
        values.emplace_back(gArgv[i]);
    return values;
}

std::string GetFirstCommandLineArgumentValue(const char* name)
{
    std::vector<std::string> values = GetCommandLineArgumentValues(name);
    return values.empty() ? std::string() : values.front();
}

bool IsBatchMode()
{
    return gBatchMode;
}

bool IsAutomatedRun()
{
    return gAutomated;
}

bool IsInteractiveRun()
{
    return !gBatchMode && !gAutomated;
}

// Keeps the pointer, so the backend must outlive its use. Strings already in the memory map are
// not carried over, and null makes that map the store again.
void SetStoredStringBackend(const StoredStringBackend* backend)
{
    gStoredBackend = backend;
}

std::string GetStoredString(const std::string& key)
{
    std::string value;
    if (gStoredBackend != nullptr)
    {
        // The returned flag is ignored: if the backend leaves the string untouched, the caller
        // gets an empty one. StateMutex is not held during the call.
        gStoredBackend->get(key, value);
        return value;
    }
    Mutex::AutoLock lock(StateMutex());
    auto found = MemoryStore().find(key);
    return found != MemoryStore().end() ? found->second : std::string();
}

void SetStoredString(const std::string& key, const std::string& value)
{
    if (gStoredBackend != nullptr)
    {
        gStoredBackend->set(key, value);
        return;
    }
    Mutex::AutoLock lock(StateMutex());
    MemoryStore()[key] = value;
}

bool GetStoredFlag(const std::string& key, bool defaultValue)
{
    // A missing key reads as an empty string and so gives the default, as does "Yes", because the
    // comparison is case-sensitive.
    std::string value = GetStoredString(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetStoredFlag(const std::string& key, bool value)
{
    SetStoredString(key, value ? "yes" : "no");
}

std::string GetCopyBuffer()
{
    Mutex::AutoLock lock(StateMutex());
    return CopyBuffer();
}

void SetCopyBuffer(const std::string& text)
{
    Mutex::AutoLock lock(StateMutex());
    CopyBuffer() = text;
}

} // namespace Orvex
