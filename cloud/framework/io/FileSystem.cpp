/*
 * Wraps POSIX file calls and turns their failures into IOException. Most functions make one system
 * call and pass a message template to fail(), which reads errno itself, so nothing that can change
 * errno may come between the failed call and fail(). Queries use stat() and therefore see the
 * target of a symbolic link, not the link.
 */
#include "cloud/framework/io/FileSystem.h"

#include "cloud/framework/io/IOException.h"
#include "cloud/framework/io/Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace io
{

namespace
{

// The system text for the current errno. Message templates are fixed; the
// path and the system text are arguments only.
[[noreturn]] void fail(const char* message, const std::string& path)
{
    // Copied before anything else runs, so that the number and the text describe the same error.
    const int error = errno;
    throw IOException(lang::Format(message, path, static_cast<double>(error), std::strerror(error)));
}

// False when nothing exists at `path`.
bool isOfType(const std::string& path, mode_t type, const char* message)
{
    // Only ENOENT counts as absent. Asking about "a/b" when "a" is a regular file gives ENOTDIR,
    // which throws.
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
        return (status.st_mode & S_IFMT) == type;
    if (errno == ENOENT)
        return false;
    fail(message, path);
}

// Callback for nftw(): a nonzero result stops the walk and becomes the result of nftw(), with
// errno still set by remove().
int removeEntry(const char* path, const struct stat*, int, FTW*)
{
    return std::remove(path);
}

} // namespace

bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

int32_t getFileSize(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        fail("Failed to stat file '{0}' with errno {1} ({2})", path);
    // A size of 3221225472 comes out as -1073741824; casting it back to uint32_t restores the
    // value.
    return static_cast<int32_t>(static_cast<uint32_t>(status.st_size));
}

int64_t getFileModificationTime(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        fail("Failed to stat file '{0}' with errno {1} ({2})", path);
    return static_cast<int64_t>(status.st_mtime);
}

void touchFile(const std::string& path)
{
    if (utime(path.c_str(), nullptr) == 0)
        return;
    if (errno != ENOENT)
        fail("utime() failed for file '{0}' with errno {1} ({2})", path);
    // Without O_TRUNC, a file that another process creates after the utime() call keeps its
    // contents.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        fail("open() failed for file '{0}' with errno {1} ({2})", path);
    if (close(file) != 0)
        fail("close() failed for file '{0}' with errno {1} ({2})", path);
}

bool isDirectory(const std::string& path)
{
    return isOfType(path, S_IFDIR, "Failed to check if {0} is a directory with errno {1} ({2})");
}

bool isFile(const std::string& path)
{
    return isOfType(path, S_IFREG, "Failed to check if {0} is a file with errno {1} ({2})");
}

void createDirectory(const std::string& path, bool createParents)
{
    if (createParents)
    {
        // Recurses upwards until a parent exists or is empty: for "a/b/c" with nothing there, "a"
        // is made first, then "a/b", then "a/b/c".
        const std::string parent = Path(path).getParent().fullPath();
        struct stat status;
        if (!parent.empty() && (stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)))
            createDirectory(parent, true);
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        fail("Failed to create directory {0} with errno {1} ({2})", path);
}

void removeFile(const std::string& path)
{
    struct stat status;
    const bool exists = stat(path.c_str(), &status) == 0;
    // FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
    // FTW_PHYS keeps the walk from following symbolic links, so their targets survive. The last
    // branch sets errno because fail() needs a reason to report.
    int result = -1;
    if (exists && S_ISREG(status.st_mode))
        result = unlink(path.c_str());
    else if (exists && S_ISDIR(status.st_mode))
        result = nftw(path.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS);
    else
        errno = ENOENT;
    if (result != 0)
        fail("Failed to remove {0} with errno {1} ({2})", path);
}

void renameFile(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        // Throws directly because fail() has room for one path and this message names two.
        const int error = errno;
        throw IOException(lang::Format("Failed to rename '{0}' to '{1}' with errno {2} ({3})", from, to,
                                       static_cast<double>(error), std::strerror(error)));
    }
}

} // namespace io
