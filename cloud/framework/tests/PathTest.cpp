/*
 * Tests how io::Path joins, normalises and splits path text. Most of it is a table in which each
 * row pairs a constructed path with its expected full text and four parts. The remaining tests
 * cover parents, file names, copies that outlive their source, and the errors for paths that are
 * too long.
 */
#include "cloud/framework/io/Path.h"
#include "cloud/framework/io/IOException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// In each row drive, directory, baseName and extension, put together in that order, give back
// full.
struct PathCase
{
    io::Path path;
    const char* full;
    const char* drive;
    const char* directory;
    const char* baseName;
    const char* extension;
};

TEST(Path, JoinsNormalisesAndSplits)
{
    // Backslashes become slashes and a drive letter is capitalised. Joining adds a slash only
    // where none is present, but doubled ones stay: "a" + "//b" gives "a//b". A ".." folds only
    // with a slash after it, so "a/b/.." is kept while "a/b/../" becomes "a/". A path that starts
    // with "../" is left as it is, even a later "./". The extension starts at the last dot, so
    // ".profile" has no base name.
    const std::vector<PathCase> cases = {
        {io::Path("/var/app", "/data/x.json"), "/var/app/data/x.json", "", "/var/app/data/", "x", ".json"},
        {io::Path("dir\\sub\\", "a.tar.gz"), "dir/sub/a.tar.gz", "", "dir/sub/", "a.tar", ".gz"},
        {io::Path("c:\\tmp\\f"), "C:/tmp/f", "C:", "/tmp/", "f", ""},
        {io::Path("/a/b/"), "/a/b/", "", "/a/b/", "", ""},
        {io::Path("", "/x"), "/x", "", "/", "x", ""},
        {io::Path("a", ""), "a/", "", "a/", "", ""},
        {io::Path("", "b"), "b", "", "", "b", ""},
        {io::Path("a", "//b"), "a//b", "", "a//", "b", ""},
        {io::Path("a/b/.."), "a/b/..", "", "a/b/", ".", "."},
        {io::Path("a/b/../"), "a/", "", "a/", "", ""},
        {io::Path("a/./b"), "a/b", "", "a/", "b", ""},
        {io::Path("./b"), "b", "", "", "b", ""},
        {io::Path("/a/b/../c"), "/a/c", "", "/a/", "c", ""},
        {io::Path("a/../c"), "c", "", "", "c", ""},
        {io::Path("../x/./y"), "../x/./y", "", "../x/./", "y", ""},
        {io::Path("a/./../b"), "b", "", "", "b", ""},
        {io::Path("a/b/../../c"), "c", "", "", "c", ""},
        {io::Path("/../x"), "/x", "", "/", "x", ""},
        {io::Path("/x:y/z"), "/x:y/z", "/x:", "y/", "z", ""},
        {io::Path("dir/.profile"), "dir/.profile", "", "dir/", "", ".profile"},
        {io::Path(io::Path("/base"), io::Path("f.txt")), "/base/f.txt", "", "/base/", "f", ".txt"},
    };
    for (const PathCase& c : cases)
    {
        // Names the failing row, as the checks below share the same lines.
        SCOPED_TRACE(c.full);
        EXPECT_STREQ(c.path.fullPath(), c.full);
        EXPECT_STREQ(c.path.drive(), c.drive);
        EXPECT_STREQ(c.path.directory(), c.directory);
        EXPECT_STREQ(c.path.baseName(), c.baseName);
        EXPECT_STREQ(c.path.extension(), c.extension);
    }
}

TEST(Path, ParentAndFileName)
{
    EXPECT_STREQ(io::Path("/a/b/c").getParent().fullPath(), "/a/b");
    // A trailing slash does not count as a level: the parent drops "b", and the result ends
    // without a slash.
    EXPECT_STREQ(io::Path("/a/b/").getParent().fullPath(), "/a");
    EXPECT_STREQ(io::Path("/file").getParent().fullPath(), "");
    EXPECT_STREQ(io::Path("file").getParent().fullPath(), "");
    EXPECT_EQ(io::Path("/x/a.tar.gz").getFileName(), "a.tar.gz");
}

TEST(Path, CopiesPointIntoTheirOwnStore)
{
    io::Path copy("/tmp");
    {
        const io::Path original("/var/app", "x.json");
        // The accessors return raw pointers. After assignment they must point into the copy's own
        // storage, because original dies at the end of this block.
        copy = original;
    }
    EXPECT_STREQ(copy.fullPath(), "/var/app/x.json");
    EXPECT_STREQ(copy.extension(), ".json");
    const io::Path second(copy);
    EXPECT_STREQ(second.baseName(), "x");
}

TEST(Path, OverlongPathThrows)
{
    EXPECT_NO_THROW(io::Path(std::string(500, 'a')));
    try
    {
        io::Path(std::string(1100, 'a'));
        FAIL() << "no overflow";
    }
    catch (const io::IOException& e)
    {
        EXPECT_STREQ(e.what(), "Path name buffer overflow, 1103 bytes. Initial path name was \"\".");
    }
    // The full path fits but its parts do not.
    EXPECT_THROW(io::Path(std::string(600, 'a')), io::IOException);
}

} // namespace
