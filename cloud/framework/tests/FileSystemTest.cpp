/*
 * Runs the file functions and the file search against real temporary folders. The first tests
 * cover queries, changes and the exact error texts, which name the path and the errno. The search
 * tests share a fixture that builds a small tree, and they compare sorted results because
 * directory order is not to be relied on. Both the findFiles function and the FindFile cursor
 * beneath the same tree are covered.
 */
#include "cloud/framework/io/FileSystem.h"
#include "cloud/framework/io/FileSearch.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Returns the text of an IOException, or "no error" when the operation succeeds. Other exceptions
// pass through and fail the test.
std::string errorOf(void (*operation)(const std::string&), const std::string& path)
{
    try
    {
        operation(path);
    }
    catch (const io::IOException& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(FileSystem, QueriesAndChanges)
{
    orvex::test::TempFolder folder;
    const std::string base = folder.path();
    writeFile(base + "/f.txt", "12345");
    EXPECT_TRUE(io::fileExists(base + "/f.txt"));
    EXPECT_FALSE(io::fileExists(base + "/none"));
    EXPECT_EQ(io::getFileSize(base + "/f.txt"), 5);
    EXPECT_GT(io::getFileModificationTime(base + "/f.txt"), 1600000000);
    EXPECT_TRUE(io::isFile(base + "/f.txt"));
    EXPECT_FALSE(io::isDirectory(base + "/f.txt"));
    // For a missing path both type queries answer false instead of throwing.
    EXPECT_FALSE(io::isFile(base + "/none"));
    EXPECT_FALSE(io::isDirectory(base + "/none"));

    io::createDirectory(base + "/a/b/c", true);
    EXPECT_TRUE(io::isDirectory(base + "/a/b/c"));
    EXPECT_NO_THROW(io::createDirectory(base + "/a/b", false));
    // An existing path is accepted even when it is a regular file, so the absence of an exception
    // does not prove that a directory is there.
    EXPECT_NO_THROW(io::createDirectory(base + "/f.txt", false));
    // Without the flag that creates parents, the missing "x" makes the call fail.
    EXPECT_THROW(io::createDirectory(base + "/x/y", false), io::IOException);

    io::touchFile(base + "/a/new");
    EXPECT_EQ(io::getFileSize(base + "/a/new"), 0);
    // Touching a file that exists already is not an error.
    io::touchFile(base + "/a/new");
    EXPECT_EQ(errorOf(io::touchFile, base + "/missing/new"),
              "open() failed for file '" + base + "/missing/new' with errno 2 (No such file or directory)");

    io::renameFile(base + "/f.txt", base + "/a/g.txt");
    EXPECT_TRUE(io::isFile(base + "/a/g.txt"));
    try
    {
        // The file was moved just above, so the source is missing now.
        io::renameFile(base + "/f.txt", base + "/h");
        FAIL();
    }
    catch (const io::IOException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to rename '" + base + "/f.txt' to '" + base + "/h' with errno 2 (No such file or directory)");
    }

    // The directory still holds b/c, new and g.txt, so the removal has to be recursive.
    io::removeFile(base + "/a");
    EXPECT_FALSE(io::fileExists(base + "/a"));
    EXPECT_EQ(errorOf(io::removeFile, base + "/a"),
              "Failed to remove " + base + "/a with errno 2 (No such file or directory)");
    // The lambda drops the size that getFileSize returns, so that it fits the function pointer
    // errorOf takes.
    EXPECT_EQ(errorOf([](const std::string& p) { io::getFileSize(p); }, base + "/none"),
              "Failed to stat file '" + base + "/none' with errno 2 (No such file or directory)");
}

TEST(FileSystem, RemovingADirectoryDoesNotFollowLinks)
{
    orvex::test::TempFolder folder;
    const std::string base = folder.path();
    io::createDirectory(base + "/keep", false);
    writeFile(base + "/keep/precious", "x");
    io::createDirectory(base + "/doomed/sub", true);
    // The link leads out of the doomed tree. Only the link itself may go; following it would
    // delete the file in "keep".
    ASSERT_EQ(symlink((base + "/keep").c_str(), (base + "/doomed/sub/link").c_str()), 0);
    io::removeFile(base + "/doomed");
    EXPECT_FALSE(io::fileExists(base + "/doomed"));
    EXPECT_TRUE(io::isFile(base + "/keep/precious"));
}

using Found = std::vector<std::pair<std::string, int>>;

Found find(const std::string& base, const std::string& pattern, int kinds, int recursive)
{
    // The stale entry shows that findFiles replaces the vector's content: if it only appended,
    // each comparison would find one entry too many.
    std::vector<io::DirEntry> out{{"stale", 1}};
    io::findFiles(out, base, pattern, kinds, recursive);
    Found result;
    for (const io::DirEntry& entry : out)
        result.emplace_back(entry.name, entry.type);
    std::sort(result.begin(), result.end());
    return result;
}

class FileSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = folder.path();
        for (const char* directory : {"/sub/dir", "/a/one", "/a/two", "/assets"})
            io::createDirectory(base + directory, true);
        // Each file holds the four bytes of "data", the size the cursor test expects.
        for (const char* file : {"/x.json", "/y.txt", "/sub/dir/x.json", "/sub/z.json", "/a/one/b1.dat", "/a/one/c.dat",
                                 "/a/two/b2.dat", "/assets/i.png", "/assets.bin"})
            writeFile(base + file, "data");
    }

    orvex::test::TempFolder folder;
    std::string base;
};

TEST_F(FileSearch, PatternsWildcardsAndRecursion)
{
    // The third argument selects the entry types: 1 for files, 2 for directories, 3 for both. The
    // last one turns recursion on.
    EXPECT_EQ(find(base, "*.json", 3, 0), (Found{{"x.json", 1}}));
    EXPECT_EQ(find(base, "*.json", 3, 1), (Found{{"sub/dir/x.json", 1}, {"sub/z.json", 1}, {"x.json", 1}}));
    // A pattern that names a directory lists what is inside it, while one that names a file, as in
    // the next line, gives the file itself.
    EXPECT_EQ(find(base, "assets", 3, 0), (Found{{"i.png", 1}}));
    EXPECT_EQ(find(base, "assets.bin", 3, 0), (Found{{"assets.bin", 1}}));
    EXPECT_EQ(find(base, "a/*/b*.dat", 3, 0), (Found{{"a/one/b1.dat", 1}, {"a/two/b2.dat", 1}}));
    EXPECT_EQ(find(base, "*", 2, 0), (Found{{"a", 2}, {"assets", 2}, {"sub", 2}}));
    EXPECT_EQ(find(base, "", 1, 0), (Found{{"assets.bin", 1}, {"x.json", 1}, {"y.txt", 1}}));
    // Nothing found is an empty result, not an exception.
    EXPECT_EQ(find(base, "missing", 3, 0), Found{});
    // A listed directory's own name is not part of the entry names.
    EXPECT_EQ(find(base, "a/one", 3, 0), (Found{{"a/b1.dat", 1}, {"a/c.dat", 1}}));
}

TEST_F(FileSearch, WildcardInBaseIsRefusedAndCursorDescends)
{
    try
    {
        find(base + "/*", "x", 3, 0);
        FAIL();
    }
    catch (const io::IOException& e)
    {
        EXPECT_STREQ(e.what(), "base directory must not contain asterisks");
    }

    std::vector<std::string> names;
    // With DESCEND the pattern is applied in the subdirectories too. File names are taken without
    // their folder, so x.json appears twice, from the base and from sub/dir.
    for (io::FindFile cursor(base + "/*.json", io::FindFile::DESCEND); cursor.hasEntry(); cursor.next())
    {
        EXPECT_EQ(cursor.getEntry().attributes, io::FindFile::REGULAR_FILE);
        EXPECT_EQ(cursor.getEntry().size, 4);
        names.push_back(cursor.getEntry().path.getFileName());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"x.json", "x.json", "z.json"}));

    io::FindFile directories(base + "/*", 0);
    ASSERT_TRUE(directories.hasEntry());
    EXPECT_EQ(directories.getEntry().attributes, io::FindFile::DIRECTORY_ENTRY);
    // The path of a directory entry ends in a slash. The check needs the cursor to deliver "a"
    // first, the first name in the fixture's tree.
    EXPECT_STREQ(directories.getEntry().path.fullPath(), (base + "/a/").c_str());
}

} // namespace
