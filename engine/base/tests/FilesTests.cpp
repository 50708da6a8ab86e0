/*
 * Tests the path helpers and the file layer against a real scratch folder. FilesTest creates that
 * folder as the data home, and its Path and Write helpers place entries in it. The tests cover
 * whole-file reads and writes, positioned access through FileAccessor, opening with retries,
 * directories, locks and the application folders. Some of them change state of the whole process,
 * such as the working directory, the umask or the bundle path, and put it back so that later tests
 * are not affected.
 */
#include "engine/base/Files.h"

#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

// A scratch folder that is also the data home, removed afterwards.
class FilesTest : public ::testing::Test
{
protected:
    // The working directory set through the file layer outlives a test object, so it is cleared
    // even when a test stops early at a failed assertion.
    void TearDown() override { ClearWorkingDirectory(); }
    std::string Path(const char* name) const { return AppendPathName(root, name); }
    void Write(const char* name, const std::string& text) const
    {
        // A failed assertion here leaves only this helper; the calling test is marked as failed
        // but carries on.
        ASSERT_TRUE(WriteFileBytes(text.data(), text.size(), Path(name)));
    }

    engine_test::ScopedDataHome home;
    // Initialised from home, so it must stay declared after it.
    const std::string root = home.Path();
};

} // namespace

TEST(Paths, JoinSplitAndExtensions)
{
    struct Join
    {
        const char* a;
        const char* b;
        const char* joined;
    } joins[] = {{"a/", "/b", "a/b"}, {"a", "b", "a/b"},  {"", "b", "b"},
                 {"a", "", "a"},      {"a/", "b", "a/b"}, {"a", "/b", "a/b"}};
    // One slash separates the parts whether neither, one or both of them bring their own.
    for (const Join& join : joins)
        EXPECT_EQ(AppendPathName(join.a, join.b), join.joined) << join.a << " + " << join.b;

    // A dot in a folder name does not start an extension; only the last path component is
    // searched, and there the last dot counts.
    EXPECT_EQ(PathExtensionOf("dir.x/file"), "");
    EXPECT_EQ(PathExtensionOf("file.tar.gz"), "gz");
    EXPECT_EQ(StripPathExtension("dir.x/file"), "dir.x/file");
    EXPECT_EQ(StripPathExtension("a/b.c"), "a/b");
    EXPECT_EQ(JoinPathExtension("a/b", "c"), "a/b.c");
    EXPECT_EQ(JoinPathExtension("a/b", ""), "a/b");
    EXPECT_EQ(ParentPathOf("file"), "");
    EXPECT_EQ(ParentPathOf("a/b/c"), "a/b");
    EXPECT_EQ(GetLastPathNameComponent("file"), "file");
    EXPECT_EQ(GetLastPathNameComponent("a/b/c"), "c");
    EXPECT_TRUE(PathIsAbsolute("/x"));
    EXPECT_FALSE(PathIsAbsolute("x"));
    EXPECT_FALSE(PathIsAbsolute(""));
}

TEST_F(FilesTest, RelativePathsResolveAgainstTheWorkingDirectory)
{
    Write("data.bin", "12345");
    SetWorkingDirectory(root);
    // A relative name is prefixed with the working directory, while an absolute one is returned as
    // it is. Once the directory is cleared, relative names come back unchanged too.
    EXPECT_EQ(MakeAbsolutePath("data.bin"), root + "/data.bin");
    EXPECT_EQ(MakeAbsolutePath("/abs"), "/abs");
    EXPECT_TRUE(IsFileCreated("data.bin"));
    EXPECT_FALSE(IsDirectoryCreated("data.bin"));
    EXPECT_EQ(QueryFileLength("data.bin"), 5);
    // A missing file has length 0, so the length alone does not tell it from an empty one.
    EXPECT_EQ(QueryFileLength("missing.bin"), 0);
    ClearWorkingDirectory();
    EXPECT_EQ(MakeAbsolutePath("data.bin"), "data.bin");
}

TEST_F(FilesTest, WholeFileReadsAndWrites)
{
    Write("five.bin", "abcde");
    char buffer[16] = {};
    EXPECT_TRUE(ReadFileBytes(Path("five.bin"), buffer, 0, 5));
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    // Asking for 10 bytes of a 5-byte file fails as a whole: unlike FileAccessor::Read, this call
    // does not accept a short read.
    EXPECT_FALSE(ReadFileBytes(Path("five.bin"), buffer, 0, 10));
    EXPECT_FALSE(ReadFileBytes(Path("missing.bin"), buffer, 0, 1));
    std::string text = "old";
    EXPECT_TRUE(ReadFileToString(text, Path("five.bin")));
    EXPECT_EQ(text, "abcde");
    EXPECT_FALSE(ReadFileToString(text, Path("missing.bin")));
}

// A directory or FIFO where a file is expected reads like a missing file,
// at once; before, a directory's size came out as 2^63 - 1 and a FIFO
// blocked the open until a writer came.
TEST_F(FilesTest, EntriesThatAreNotRegularFilesAreNotRead)
{
    ASSERT_TRUE(MakeDirectory(Path("folder")));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);

    // Each entry returns true if the call treated the path as a readable file, so one loop can
    // expect false from all of them. ReadFileBytes asks for zero bytes, so its failure can't be
    // put down to missing content.
    const std::pair<const char*, std::function<bool(const std::string&)>> reads[] = {
        {"ReadFileToString",
         [](const std::string& path)
         {
             std::string text;
             return ReadFileToString(text, path);
         }},
        {"ReadFileBytes",
         [](const std::string& path)
         {
             char buffer[4];
             return ReadFileBytes(path, buffer, 0, 0);
         }},
        {"QueryFileLength", [](const std::string& path) { return QueryFileLength(path) != 0; }},
        {"OpenStdFile", [](const std::string& path) { return OpenStdFile(path, kFileRead) != nullptr; }},
        {"OpenStdFile for writing",
         [](const std::string& path) { return OpenStdFile(path, kFileReadWrite) != nullptr; }},
        {"FileAccessor::Open",
         [](const std::string& path)
         {
             FileAccessor file;
             return file.Open(path, kFileRead, kFileOptionSilent);
         }},
    };
    for (const char* entry : {"folder", "fifo"})
    {
        for (const auto& [name, read] : reads)
        {
            const std::string path = Path(entry);
            // The call runs on its own thread so that one stuck in open is reported after five
            // seconds instead of hanging the test run. The stuck call must still be released,
            // because get() waits for it to finish.
            auto result = std::async(std::launch::async, read, path);
            if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
            {
                ADD_FAILURE() << name << " blocked on " << entry;
                // A writer that comes and goes lets the blocked open finish.
                close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
            }
            EXPECT_FALSE(result.get()) << name << " on " << entry;
        }
    }
}

TEST_F(FilesTest, WholeFileReadsAreBounded)
{
    // Sparse: the size is real but takes no room on the disk.
    const int descriptor = open(Path("huge.bin").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_EQ(ftruncate(descriptor, off_t(kMaxWholeFileBytes) + 1), 0);
    close(descriptor);
    std::string text = "old";
    EXPECT_FALSE(ReadFileToString(text, Path("huge.bin")));
    EXPECT_EQ(QueryFileLength(Path("huge.bin")), long(kMaxWholeFileBytes) + 1);
    char head[4] = {1, 1, 1, 1};
    // The limit applies to reading a file whole; a small part of the same file can still be read.
    // The buffer starts as ones, so the zeros must have come from the file.
    EXPECT_TRUE(ReadFileBytes(Path("huge.bin"), head, 0, 4));
    EXPECT_EQ(std::string(head, 4), std::string(4, '\0'));
}

TEST_F(FilesTest, FileAccessorTracksPositions)
{
    FileAccessor file;
    ASSERT_TRUE(file.Open(Path("rw.bin"), kFileWrite));
    EXPECT_TRUE(file.Write("0123456789", 10));
    EXPECT_EQ(file.Position(), 10);
    // Writing at an offset moves the position to the end of what was written, 2 + 2 = 4, not back
    // to the old end. The file now holds 01ab456789.
    EXPECT_TRUE(file.WriteAt(2, "ab", 2));
    EXPECT_EQ(file.Position(), 4);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open(Path("rw.bin"), kFileRead));
    char buffer[8] = {};
    // Four bytes from offset 1 are 1ab4 and leave the position at 5, so the next read of 8 gets
    // just the 5 bytes that remain.
    EXPECT_EQ(file.ReadAt(1, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "1ab4");
    EXPECT_EQ(file.Position(), 5);
    EXPECT_EQ(file.Read(buffer, 8), 5u); // short read at the end is not an error
    EXPECT_EQ(file.Position(), 10);
    // A negative offset reads nothing and leaves the position reported as -1.
    EXPECT_EQ(file.ReadAt(-5, buffer, 1), 0u);
    EXPECT_EQ(file.Position(), -1);
    file.Close();

    // Opening for append starts at the end of the existing 10 bytes.
    ASSERT_TRUE(file.Open(Path("rw.bin"), kFileAppend));
    EXPECT_EQ(file.Position(), 10);
    file.Close();

    ConsoleCapture capture;
    // Using a closed accessor fails with a console message rather than a crash, and the same
    // object can be opened and closed repeatedly.
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_TRUE(capture.Contains("Reading failed because the file was not opened\n \n(Filename:  Line: 349)\n\n"));
    EXPECT_TRUE(capture.Contains("Writing failed because the file was not opened\n \n(Filename:  Line: 423)\n\n"));
}

TEST_F(FilesTest, OpeningAMissingFileReportsUnlessSilent)
{
    FileAccessor file;
    {
        ConsoleCapture capture;
        EXPECT_FALSE(file.Open(Path("missing.bin"), kFileRead, kFileOptionSilent));
        EXPECT_EQ(capture.Text(), "");
    }
    ConsoleCapture capture;
    auto start = std::chrono::steady_clock::now();
    // Retrying without the silent option reports the failure once, after the last attempt, not
    // once per attempt.
    EXPECT_FALSE(file.Open(Path("missing.bin"), kFileRead, kFileOptionRetry));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The sleeps add up to 0.8 s; the lower bound leaves a little room for the clock, and the
    // upper one for a busy machine.
    EXPECT_GE(seconds, 0.75); // four sleeps of 0.2 s
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(capture.Text(),
              "Failed to open file at path: " + Path("missing.bin") + "\n \n(Filename:  Line: 294)\n\n");
}

// Whether the thread is blocked in a sleep: the opener's wait between two
// attempts, each of which a sleep is followed by.
bool ThreadIsSleeping(pid_t thread)
{
    // The first field of this Linux proc entry is the number of the system call the thread is
    // blocked in. For a running thread it is a word instead, so the extraction fails and the
    // thread counts as not sleeping.
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    if (!(syscall >> number))
        return false;
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

TEST_F(FilesTest, RetryFindsAFileThatAppearsMeanwhile)
{
    const std::string path = Path("late.bin");
    // The file appears while the opener sleeps after a failed attempt; seen
    // still asleep after it appeared, an attempt is still to come. Should the
    // opener have used up its attempts first, the round proves nothing and
    // is played again.
    for (int round = 0;; ++round)
    {
        ASSERT_LT(round, 100) << "the file never appeared while the opener waited";
        // A file left by the previous round would let the first attempt succeed without any retry.
        std::remove(path.c_str());
        // Both values are written by the opener thread and read by this one, the id while the
        // opener is still running.
        std::atomic<pid_t> opener{0};
        std::atomic<bool> opened{false};
        std::thread open(
            [&]
            {
                // The proc entries are named by kernel thread id, which differs from the id that
                // std::thread offers.
                opener = static_cast<pid_t>(syscall(SYS_gettid));
                FileAccessor file;
                opened = file.Open(path, kFileRead, kFileOptionRetry | kFileOptionSilent);
                file.Close();
            });
        while (opener == 0)
            std::this_thread::yield();
        bool sleptBefore = false;
        // Waits until the opener is seen asleep, which means at least one attempt has failed. The
        // loop also ends if the thread is gone, since it would otherwise spin forever.
        while (!sleptBefore)
        {
            sleptBefore = ThreadIsSleeping(opener);
            if (!sleptBefore)
                std::this_thread::yield();
            // An opener that ended never sleeps again.
            if (!sleptBefore && access(("/proc/self/task/" + std::to_string(opener.load())).c_str(), F_OK) != 0)
                break;
        }
        if (sleptBefore)
        {
            ASSERT_TRUE(WriteFileBytes("x", 1, path));
        }
        // Seeing the opener asleep again after the write proves that an attempt follows with the
        // file in place. If it is not asleep, the timing is unknown and the round is not judged.
        const bool sleepingAfter = sleptBefore && ThreadIsSleeping(opener);
        // Joining first makes the value of opened final before it is checked.
        open.join();
        if (sleepingAfter)
        {
            EXPECT_TRUE(opened);
            return;
        }
    }
}

TEST_F(FilesTest, MadeDirectoriesAreTheUsersAlone)
{
    // With a umask of 022, a directory requested with mode 0777 would end up as 0755, so finding
    // 0700 shows that the restriction comes from the call itself. The old mask is restored before
    // the first assertion can leave the test.
    const mode_t previous = umask(022);
    const bool made = MakeDirectoryTree(Path("private/inner"));
    umask(previous);
    ASSERT_TRUE(made);
    // The parent made along the way must be as private as the folder that was asked for.
    for (const char* name : {"private", "private/inner"})
    {
        struct stat info
        {
        };
        ASSERT_EQ(stat(Path(name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << name;
    }
}

TEST_F(FilesTest, DirectoriesAreMadeListedAndRemoved)
{
    std::string deep = Path("a/b/c");
    EXPECT_TRUE(MakeDirectoryTree(deep));
    EXPECT_TRUE(IsDirectoryCreated(deep));
    // Making a tree that already exists succeeds, but a regular file at that path makes both calls
    // fail.
    EXPECT_TRUE(MakeDirectoryTree(deep));
    Write("a/file.txt", "x");
    EXPECT_FALSE(MakeDirectory(Path("a/file.txt")));
    EXPECT_FALSE(MakeDirectoryTree(Path("a/file.txt")));
    EXPECT_TRUE(MakeDirectory(Path("a/b")));

    // Listing leaves out hidden names, CVS, names ending in a tilde and the .TMP file; only
    // keep.txt of these five remains.
    for (const char* name : {"a/.hidden", "a/CVS", "a/backup~", "a/scratch.TMP", "a/keep.txt"})
        Write(name, "x");
    std::set<std::string> entries;
    EXPECT_TRUE(ListDirectoryEntries(Path("a"), entries));
    // Entries come back as full paths and from one level only: a/b is listed, a/b/c is not.
    EXPECT_EQ(entries, (std::set<std::string>{Path("a/b"), Path("a/file.txt"), Path("a/keep.txt")}));
    EXPECT_FALSE(ListDirectoryEntries(Path("nowhere"), entries));

    EXPECT_TRUE(RenamePath(Path("a/keep.txt"), Path("a/kept.txt")));
    EXPECT_TRUE(IsFileCreated(Path("a/kept.txt")));
    EXPECT_TRUE(RemovePathTree(Path("a")));
    EXPECT_FALSE(IsDirectoryCreated(Path("a")));
    // Removing a tree that is already gone is reported as a failure.
    EXPECT_FALSE(RemovePathTree(Path("a")));
}

TEST_F(FilesTest, ListedEntriesTellFoldersFromFiles)
{
    ASSERT_TRUE(MakeDirectoryTree(Path("list/folder")));
    Write("list/file.ttf", "x");
    Write("list/.hidden", "x");
    // Links are judged by their target: the one to the folder counts as a folder, the one to the
    // file does not. A dangling link is still listed, as something that is not a folder.
    ASSERT_EQ(symlink(Path("list/folder").c_str(), Path("list/to-folder").c_str()), 0);
    ASSERT_EQ(symlink(Path("list/file.ttf").c_str(), Path("list/to-file").c_str()), 0);
    ASSERT_EQ(symlink(Path("list/gone").c_str(), Path("list/dangling").c_str()), 0);
    std::map<std::string, bool> entries;
    EXPECT_TRUE(ListDirectoryEntries(Path("list"), entries));
    const std::map<std::string, bool> expected{{Path("list/dangling"), false}, {Path("list/file.ttf"), false},
                                               {Path("list/folder"), true},    {Path("list/to-file"), false},
                                               {Path("list/to-folder"), true}};
    EXPECT_EQ(entries, expected);
    // Emptied first, so that finding it empty afterwards shows the failed listing added nothing.
    entries.clear();
    EXPECT_FALSE(ListDirectoryEntries(Path("list/none"), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(FilesTest, LockedFilesAreDetected)
{
    ASSERT_TRUE(MakeDirectoryTree(Path("dir")));
    Write("dir/locked.bin", "x");
    EXPECT_FALSE(IsPathLocked(Path("dir")));
    int descriptor = open(Path("dir/locked.bin").c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    // A flock lock belongs to the open file description, so a lock held by this same process can
    // still conflict with another open of the file.
    ASSERT_EQ(flock(descriptor, LOCK_EX), 0);
    EXPECT_TRUE(IsPathLocked(Path("dir/locked.bin")));
    // A folder counts as locked when a file in it is.
    EXPECT_TRUE(IsPathLocked(Path("dir")));
    // Closing the only descriptor releases the lock.
    close(descriptor);
    EXPECT_FALSE(IsPathLocked(Path("dir/locked.bin")));
}

TEST_F(FilesTest, ApplicationFoldersLiveUnderTheDataHome)
{
    std::string documents = GetPersistentDataFolderPath();
    EXPECT_EQ(documents, root + "/Documents");
    // Asking for the documents folder also creates it.
    EXPECT_TRUE(IsDirectoryCreated(documents));
    EXPECT_EQ(GetTemporaryCacheFolderPath(), root + "/Caches");

    // The data and streaming asset folders are derived from the bundle path at the time of the
    // call, so setting a path takes effect at once.
    SetApplicationBundlePath("/opt/player");
    EXPECT_EQ(GetDataFolderPath(), "/opt/player/Data");
    EXPECT_EQ(GetStreamingAssetsFolderPath(), "/opt/player/Data/Raw");
    SetApplicationBundlePath("");
    // Taking the parent undoes the added /x, so the expected value is the Data folder inside
    // whatever bundle path is now reported.
    EXPECT_EQ(GetDataFolderPath(), AppendPathName(ParentPathOf(GetApplicationBundlePath() + "/x"), "Data"));
}

} // namespace Orvex
