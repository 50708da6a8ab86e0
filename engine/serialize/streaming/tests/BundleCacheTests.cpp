/*
 * Builds cache folders on disk by hand and checks what the bundle cache makes of them: entry
 * names, entry information, the scan, eviction, cleaning and the sweep of temporary folders.
 * MakeEntry writes an entry with a chosen size and last use, and the cache then has to index it
 * from the files alone. Entries in use are imitated with flock on a file inside them. Such a lock
 * belongs to the open file description, so it also blocks a second open of the file by the same
 * process, and closing the descriptor releases it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/WebStreamFormat.h"
#include "engine/serialize/streaming/tests/TempDataHome.h"
#include "platform/foundation/DataHome.h"

#include <cstdlib>
#include <filesystem>

namespace Orvex
{
namespace
{

void WriteText(const std::string& path, const std::string& text)
{
    // The parent folders are made first, as several tests write into entry folders that do not
    // exist yet.
    MakeDirectoryTree(ParentPathOf(path));
    ASSERT_TRUE(WriteFileBytes(text.data(), text.size(), path));
}

// An entry folder with one data file of `size` bytes, last used at `time`.
std::string MakeEntry(const std::string& name, int time, size_t size)
{
    std::string folder = GetCacheSubPath("Shared/" + name, true);
    WriteText(AppendPathName(folder, "CAB-x"), std::string(size, 'x'));
    // The time goes into the entry's information, which lets a test place an entry in the past
    // without waiting.
    WriteEntryInfo(folder, {"CAB-x"}, time);
    return folder;
}

} // namespace

class BundleCacheTest : public TempDataHomeTest
{
};

TEST_F(BundleCacheTest, RelativeDataHomeKeepsTheCacheBesideTheSave)
{
    // The file layer reads relative paths from the game's folder, so a
    // relative home would put the cache there and the save elsewhere.
    const char* previous = std::getenv("ORVEX_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string kept = previous != nullptr ? previous : "";
    setenv("ORVEX_DATA_HOME", "relative-home", 1);
    const std::filesystem::path home = std::filesystem::current_path() / "relative-home";
    const std::string cache = GetCacheRootPath();
    const std::filesystem::path save = platform::PreferencesFolder();
    // Put back before the checks; both paths were worked out while the relative home was set.
    setenv("ORVEX_DATA_HOME", kept.c_str(), 1);
    EXPECT_EQ(cache, (home / "Library/OrvexCache").string());
    EXPECT_EQ(save, home / "Preferences");
}

TEST_F(BundleCacheTest, FolderNameKeysOnTheWholeAddress)
{
    BundleCache& cache = Cache();
    std::string a = cache.GetFolderName("https://one.test/a/tiles.orvex3d", 3);
    // A SHA-1 digest is 20 bytes, written as two lower-case hex digits each.
    EXPECT_EQ(a.size(), 40u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Same file name on another host or path: another entry.
    EXPECT_NE(a, cache.GetFolderName("https://two.test/a/tiles.orvex3d", 3));
    EXPECT_NE(a, cache.GetFolderName("https://one.test/b/tiles.orvex3d", 3));
    // The query and credentials do not take part; the version does.
    EXPECT_EQ(a, cache.GetFolderName("https://one.test/a/tiles.orvex3d?t=1", 3));
    EXPECT_EQ(a, cache.GetFolderName("https://me:pw@one.test/a/tiles.orvex3d", 3));
    EXPECT_NE(a, cache.GetFolderName("https://one.test/a/tiles.orvex3d", 4));
    std::string plain = "https://one.test/a/tiles.orvex3d";
    // Version 0 adds nothing to the key: the name is the hash of the address alone.
    EXPECT_EQ(cache.GetFolderName(plain, 0), SHA1ToHexString(plain.data(), plain.size()));
}

TEST_F(BundleCacheTest, EntryInfoRoundTripsAndValidates)
{
    std::string folder = GetCacheSubPath("Shared/e", true);
    ASSERT_GT(WriteEntryInfo(folder, {"CAB-a", "CAB-a.resS"}, 1234), 0u);
    int time = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadEntryInfo(folder, time, names));
    EXPECT_EQ(time, 1234);
    EXPECT_EQ(names, (std::vector<std::string>{"CAB-a", "CAB-a.resS"}));

    struct Case
    {
        const char* text;
        bool valid;
        size_t count;
    };
    // The text is a first line of -1, the time, the number of names, then the names. Too few names
    // for the count fail, while extra ones are ignored: a count of 2 with A, B and C gives two.
    // Blank lines are skipped. A count of zero, another first line, a name that leads out of the
    // folder, a name with a leading dot and the information file's own name are all refused.
    const Case cases[] = {
        {"-1\n5\n3\nA\nB\n", false, 0},    {"-1\n5\n2\nA\nB\nC\n", true, 2}, {"-1\n5\n0\n", false, 0},
        {"1\n5\n1\nA\n", false, 0},        {"-1\n\n5\n\n1\nA\n", true, 1},   {"-1\n5\n1\n../../etc\n", false, 0},
        {"-1\n5\n1\n.hidden\n", false, 0}, {"-1\n5\n1\n__info\n", false, 0},
    };
    for (const Case& c : cases)
    {
        WriteText(AppendPathName(folder, "__info"), c.text);
        // Emptied for each case, so a refused text must leave the list at zero names.
        names.clear();
        EXPECT_EQ(ReadEntryInfo(folder, time, names), c.valid) << c.text;
        EXPECT_EQ(names.size(), c.count) << c.text;
    }
}

TEST_F(BundleCacheTest, ScanIndexesOldestFirstAndDropsExpiredEntries)
{
    int now = CacheTimeNow();
    std::string fresh = MakeEntry("fresh", now - 10, 100);
    std::string older = MakeEntry("older", now - 1000, 50);
    // 100 seconds past the expiration delay, so the scan has to delete the folder as well as leave
    // it out of the index.
    std::string expired = MakeEntry("expired", now - kBundleCacheExpirationDelay - 100, 70);
    std::string unreadable = GetCacheSubPath("Shared/noinfo", true);
    WriteText(AppendPathName(unreadable, "CAB-y"), "yy");

    BundleCache& cache = Cache();
    EXPECT_TRUE(cache.IsScanFinished());
    std::vector<CacheIndexEntry> index = cache.GetIndex();
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0].path, unreadable); // no information: evicted first
    EXPECT_EQ(index[0].time, 0);
    EXPECT_EQ(index[1].path, older);
    EXPECT_EQ(index[2].path, fresh);
    EXPECT_FALSE(IsDirectoryCreated(expired));
    // The 2 is the "yy" file: an entry without information still counts toward the used size.
    EXPECT_EQ(cache.GetUsedBytes(), int64_t(GetFolderSize(fresh) + GetFolderSize(older) + 2));

    int expiration = 0, oldest = -1;
    ASSERT_TRUE(ReadCacheInfo(cache.GetPath("", false), expiration, oldest));
    // The oldest time comes from the entry without information, indexed at 0; the -1 set above
    // shows that the value was really read.
    EXPECT_EQ(oldest, 0);
    EXPECT_GT(expiration, now);

    cache.TouchIndexEntry(unreadable, now);
    // The new time is later than now - 10 of the fresh entry, so the touched one moves from the
    // front to the back.
    EXPECT_EQ(cache.GetIndex().back().path, unreadable);
}

TEST_F(BundleCacheTest, DefaultLimitIsFiniteAndFreeSpaceEvictsLeastRecentlyUsed)
{
    EXPECT_EQ(Cache().GetMaximumBytes(), kDefaultBundleCacheMaximumBytes);
    EXPECT_LT(Cache().GetMaximumBytes(), INT64_MAX);

    int now = CacheTimeNow();
    std::string a = MakeEntry("a", now - 300, 1000);
    std::string b = MakeEntry("b", now - 200, 1000);
    std::string c = MakeEntry("c", now - 100, 1000);
    // The entries were written after the first Cache() call; the used size read below must include
    // them.
    GetCachingManager().SetCurrentCache("Shared", 4000, false);
    BundleCache& cache = Cache();
    int64_t used = cache.GetUsedBytes();
    // Three data files make 3000 bytes, and the information files come on top.
    ASSERT_GT(used, 3000);

    // Entry "a" is in use: eviction skips it and takes "b".
    int lockFile = open(AppendPathName(a, "CAB-x").c_str(), O_RDONLY);
    ASSERT_GE(lockFile, 0);
    ASSERT_EQ(flock(lockFile, LOCK_EX), 0);
    // Asks for 500 bytes more than are free, so one entry of over 1000 bytes has to go. With 3060
    // used, 940 are free and 1440 are wanted; dropping one entry is enough, and "c" stays.
    EXPECT_TRUE(cache.FreeSpace(4000 - used + 500));
    close(lockFile);
    EXPECT_TRUE(IsDirectoryCreated(a));
    EXPECT_FALSE(IsDirectoryCreated(b));
    EXPECT_TRUE(IsDirectoryCreated(c));

    // More than the whole limit of 4000 can't be freed: the call fails, yet it has evicted every
    // entry on the way.
    EXPECT_FALSE(cache.FreeSpace(100000));
    EXPECT_EQ(cache.GetIndex().size(), 0u);
    EXPECT_EQ(cache.GetUsedBytes(), 0);
}

TEST_F(BundleCacheTest, SweepKeepsOnlyTempFoldersWithALiveWriter)
{
    std::string temp = GetCacheSubPath("Temp", true);
    std::string noLock = AppendPathName(temp, "aaaa");
    std::string idleLock = AppendPathName(temp, "bbbb");
    std::string liveLock = AppendPathName(temp, "cccc");
    // A data file alone does not keep a temporary folder; only a held lock does.
    WriteText(AppendPathName(noLock, "CAB-x"), "x");
    WriteText(AppendPathName(idleLock, "__lock"), "");
    WriteText(AppendPathName(liveLock, "__lock"), "");
    int writer = open(AppendPathName(liveLock, "__lock").c_str(), O_WRONLY);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    SweepTempFolders();
    // Held until the sweep is over, since closing the file drops the lock.
    close(writer);
    EXPECT_FALSE(IsDirectoryCreated(noLock));
    EXPECT_FALSE(IsDirectoryCreated(idleLock));
    EXPECT_TRUE(IsDirectoryCreated(liveLock));

    std::string created = CreateTempFolder();
    EXPECT_EQ(GetLastPathNameComponent(created).size(), 32u);
    EXPECT_TRUE(IsDirectoryCreated(created));
}

TEST_F(BundleCacheTest, CleanRemovesEverythingUnlessInUse)
{
    int now = CacheTimeNow();
    std::string a = MakeEntry("a", now, 10);
    BundleCache& cache = Cache();
    int lockFile = open(AppendPathName(a, "CAB-x").c_str(), O_RDONLY);
    ASSERT_EQ(flock(lockFile, LOCK_EX), 0);
    // One locked entry is enough to make Clean report failure; once the lock is gone the same call
    // removes the cache folder itself.
    EXPECT_FALSE(cache.Clean());
    close(lockFile);
    EXPECT_TRUE(cache.Clean());
    EXPECT_FALSE(IsDirectoryCreated(cache.GetPath("", false)));
    EXPECT_EQ(cache.GetUsedBytes(), 0);
}

} // namespace Orvex
