/*
 * Tests the app data and cache functions against a real temporary folder. The fixture gives each
 * test a fresh Documents folder; the tests write through the io functions and then check content,
 * permissions and leftover files, in part straight from the disk. App data writes commit when the
 * stream is released, so the inner blocks in the tests fix the moment of the commit.
 */
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/io/FileSystem.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <vector>

namespace
{

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not a failure.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class AppData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder lies one level below the temporary folder, so a name that climbs out
        // with ".." would still land where a test can look for it.
        io::setAppDataPath(folder.path() + "/Documents");
        io::setCachePath("");
        io::createDirectory(folder.path() + "/Documents", true);
        documents = folder.path() + "/Documents";
    }
    void TearDown() override
    {
        // These paths outlive the fixture, so a cache path set by one test must not reach the
        // next.
        io::setAppDataPath(folder.path());
        io::setCachePath("");
    }

    void write(const std::string& name, const std::string& content)
    {
        // The stream is released on return, so the file is committed by the time the caller goes
        // on.
        lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream(name, true);
        out->write(content.data(), static_cast<int32_t>(content.size()));
    }

    orvex::test::TempFolder folder;
    std::string documents;
};

TEST_F(AppData, WritesCommitOnReleaseThroughATemporaryFile)
{
    write("reg.dat", "old");
    {
        // The leading slash changes nothing: the name still resolves below Documents. Until the
        // release, readers see the old content while the .tmp file exists beside it.
        lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream("/reg.dat", false);
        out->write("new", 3);
        EXPECT_EQ(out->getName(), documents + "/reg.dat");
        EXPECT_EQ(readFile(documents + "/reg.dat"), "old");
        EXPECT_TRUE(io::fileExists(documents + "/reg.dat.tmp"));
    }
    EXPECT_EQ(readFile(documents + "/reg.dat"), "new");
    EXPECT_FALSE(io::fileExists(documents + "/reg.dat.tmp"));

    io::AppDataInputStream in("reg.dat");
    std::vector<char> bytes;
    io::readAll(bytes, in);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");

    {
        // Opening and releasing without a write still commits, and leaves the file empty.
        lang::Ptr<io::AppDataOutputStream> empty = io::openAppDataOutputStream("reg.dat", false);
    }
    EXPECT_EQ(readFile(documents + "/reg.dat"), "");
}

TEST_F(AppData, FilesAndFoldersAreTheUsersAlone)
{
    // Under umask 022 an ordinary create with 0666 would give 0644 and a folder made with 0777
    // would get 0755, so 0600 and 0700 must come from the code under test. The mask is
    // process-wide and is put back right after the write.
    const mode_t previous = umask(022);
    write("secrets/reg.dat", "token");
    umask(previous);
    struct stat info{};
    ASSERT_EQ(stat((documents + "/secrets/reg.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((documents + "/secrets").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AppData, ParentsAreCreatedOnlyWhenAsked)
{
    write("a/b/c.json", "{}");
    EXPECT_TRUE(io::isAppDataDirectory("a/b"));
    EXPECT_TRUE(io::appDataFileExists("a/b/c.json"));
    try
    {
        // The missing parent makes the open fail with errno 2; FAIL is reached only if nothing is
        // thrown.
        io::openAppDataOutputStream("x/y/z.json", false);
        FAIL();
    }
    catch (const io::IOException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to open " + documents + "/x/y/z.json for writing, with errno 2 (No such file or directory)");
    }
}

struct Collector : lang::log::Listener
{
    void onLog(const lang::log::Entry& entry) override { messages.push_back(entry.message); }
    std::vector<std::string> messages;
};

TEST_F(AppData, FailedWriteKeepsTheOldFile)
{
    write("big.dat", "previous");
    Collector log;
    lang::log::addListener(&log);
    // Files may not grow past 1 KiB for the length of this block.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, as an unprivileged process could not raise a lowered hard
    // limit again.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream("big.dat", false);
        const std::string chunk(64 * 1024, 'z');
        EXPECT_THROW(out->write(chunk.data(), static_cast<int32_t>(chunk.size())), io::IOException);
        try
        {
            // After one failed write the stream must refuse even a single byte.
            out->write("x", 1);
            ADD_FAILURE();
        }
        catch (const io::IOException& e)
        {
            EXPECT_EQ(std::string(e.what()), "Writing to " + documents + "/big.dat failed, stream state broken");
        }
    }
    {
        // A failure that only shows when the data are flushed at commit.
        lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream("big.dat", false);
        // 2000 bytes are above the 1024 limit, yet this write is expected to succeed; the failure
        // comes at release, where it shows up in the log and not as an exception.
        const std::string chunk(2000, 'y');
        out->write(chunk.data(), static_cast<int32_t>(chunk.size()));
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    lang::log::removeListener(&log);

    EXPECT_EQ(readFile(documents + "/big.dat"), "previous");
    EXPECT_TRUE(io::fileExists(documents + "/big.dat.tmp"));
    const std::string flushFailure = "Failed flushing, not saving " + documents + "/big.dat: ";
    EXPECT_TRUE(std::any_of(log.messages.begin(), log.messages.end(),
                            [&](const std::string& m) { return m.rfind(flushFailure, 0) == 0; }));
}

TEST_F(AppData, NamesMayNotLeaveTheirFolder)
{
    // Each name ends up above its folder: "a/b/../../.." goes down two and up three. The backslash
    // form must be refused as well.
    const std::vector<std::string> escapes = {"../outside", "a/../../outside", "..", "a/b/../../..", "..\\x"};
    for (const std::string& name : escapes)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(io::openAppDataOutputStream(name, true), io::IOException);
        EXPECT_THROW(io::AppDataInputStream{name}, io::IOException);
        EXPECT_THROW(io::appDataFileExists(name), io::IOException);
        EXPECT_THROW(io::openCacheOutputStream(name, true), io::IOException);
        EXPECT_THROW(io::removeCacheFile(name), io::IOException);
        EXPECT_THROW(io::renameCacheFile("ok", name), io::IOException);
    }
    std::vector<io::DirEntry> out;
    EXPECT_THROW(io::findCacheFiles(out, "", "../*", 3, 0), io::IOException);
    EXPECT_FALSE(io::fileExists(folder.path() + "/outside"));
    // Going up is allowed while the path stays inside: this one enters a, comes back and then
    // names inside.
    EXPECT_NO_THROW(io::appDataFileExists("a/../inside"));
}

TEST_F(AppData, CacheFolderAndFiles)
{
    EXPECT_EQ(io::getCachePath(), documents + "/Pellbrook-Cache");
    io::setCachePath(folder.path() + "/Caches/");
    {
        lang::Ptr<io::FileOutputStream> out = io::openCacheOutputStream("a/b.bin", true);
        out->write("cache", 5);
        EXPECT_EQ(out->getName(), folder.path() + "/Caches/a/b.bin");
    }
    EXPECT_TRUE(io::isCacheFile("a/b.bin"));
    EXPECT_TRUE(io::isCacheDirectory("a"));
    EXPECT_EQ(io::getCacheFileSize("a/b.bin"), 5);
    char flag[8] = {};
    const ssize_t length = getxattr((folder.path() + "/Caches/a/b.bin").c_str(), "user.xdg.robots.backup", flag, 8);
    // A file system without extended attributes (ENOTSUP) skips the check. Any other failure gives
    // length -1, which max turns into 0, and the empty string then fails against "false".
    if (length >= 0 || errno != ENOTSUP)
    {
        EXPECT_EQ(std::string(flag, static_cast<std::size_t>(std::max<ssize_t>(length, 0))), "false");
    }

    io::renameCacheFile("a/b.bin", "a/c.bin");
    io::touchCacheFile("a/d.bin");
    std::vector<io::DirEntry> found;
    io::findCacheFiles(found, "a", "*.bin", 1, 0);
    // The two are c.bin, renamed from b.bin, and d.bin, which touchCacheFile had to create.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "c.bin");
    lang::Ptr<io::FileInputStream> in = io::openCacheInputStream("a/c.bin");
    EXPECT_EQ(in->available(), 5);
    io::createCacheDirectory("d/e", true);
    EXPECT_TRUE(io::isCacheDirectory("d/e"));
    // Removes the folder along with the files still in it.
    io::removeCacheFile("a");
    EXPECT_FALSE(io::isCacheDirectory("a"));
}

} // namespace
