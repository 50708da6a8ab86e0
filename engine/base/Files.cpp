/*
 * Implements path text handling, file access and folder operations over POSIX calls and C streams.
 * Opens pass through OpenRegularFile, which turns away whatever is not a regular file;
 * FileAccessor adds retries, error reports and a tracked position on top. Most operations first
 * resolve a relative path with MakeAbsolutePath against a working directory kept here as text,
 * separate from the process's own. That directory and the bundle path are the shared state, both
 * guarded by one mutex and handed out as copies.
 */
#include "engine/base/Files.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Thread.h"
#include "platform/foundation/DataHome.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace Orvex
{
namespace
{

// Both tables are indexed by FileOpenMode, so their order has to match the enum. Read-write
// carries no O_CREAT: it opens existing files only.
const char* const kOpenModes[] = {"rb", "wb", "r+b", "ab"};
const int kOpenFlags[] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR, O_WRONLY | O_CREAT | O_APPEND};
// Counts the first try too, so a retrying open sleeps at most four times, 0.8 s in all.
const int kOpenAttempts = 5;
const double kOpenRetryDelay = 0.2;

// The function-local statics here and below are built on first use, so they also work when called
// during static initialization elsewhere.
Mutex& PathsMutex()
{
    static Mutex mutex;
    return mutex;
}

// Read or change this only while holding PathsMutex; the same goes for BundlePath.
std::string& WorkingDirectory()
{
    static std::string directory;
    return directory;
}

std::string& BundlePath()
{
    static std::string path;
    return path;
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the text is built from the returned length. A link
    // to /opt/game/player gives /opt/game; a failure gives an empty text.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    return ParentPathOf(std::string(buffer, static_cast<size_t>(length)));
}

bool StatPath(const std::string& path, struct stat& info)
{
    return stat(MakeAbsolutePath(path).c_str(), &info) == 0;
}

// Opens a regular file only: without O_NONBLOCK a FIFO would block the
// open until a writer comes, and a directory or device has no size to trust.
// A file it makes is the user's alone (the data home's caches and saves).
FILE* OpenRegularFile(const std::string& path, FileOpenMode mode, size_t* size)
{
    // The mode indexes the tables below, so a value outside the enum must stop here.
    if (mode < kFileRead || mode > kFileAppend)
        return nullptr;
    const int fd = open(MakeAbsolutePath(path).c_str(), kOpenFlags[mode] | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The check is made on the open descriptor rather than the path, so the file tested is the one
    // that will be used.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        // Set after close, which could change errno itself.
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK was wanted only for the open; it is taken off again before the stream is made.
    const int flags = fcntl(fd, F_GETFL);
    FILE* file = flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : fdopen(fd, kOpenModes[mode]);
    if (file == nullptr)
    {
        // Without a stream the descriptor is still ours to close. Once fdopen succeeds, the stream
        // owns it and fclose releases both.
        close(fd);
        return nullptr;
    }
    // fopen starts an appending stream at the end; fdopen does not.
    if (mode == kFileAppend && fseek(file, 0, SEEK_END) != 0)
    {
        fclose(file);
        return nullptr;
    }
    if (size != nullptr)
        *size = static_cast<size_t>(info.st_size);
    return file;
}

// Deletes depth first, since rmdir takes only empty folders. The first failure ends the work, and
// what was deleted before it stays deleted. Hidden and temporary names go too, unlike in the
// listings.
bool RemoveTree(const std::string& path)
{
    struct stat info;
    // lstat does not follow links, so a link to a folder is unlinked itself and the folder behind
    // it is left alone.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return unlink(path.c_str()) == 0;
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return false;
    while (dirent* entry = readdir(directory))
    {
        // Following these entries would recurse into the same folder forever or climb into its
        // parent.
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (!RemoveTree(AppendPathName(path, entry->d_name)))
        {
            closedir(directory);
            return false;
        }
    }
    closedir(directory);
    return rmdir(path.c_str()) == 0;
}

// Gives the folder back only when it exists or could be made, else an empty text, which callers
// can test as failure.
std::string EnsuredFolder(const std::string& folder)
{
    if (folder.empty() || !MakeDirectoryTree(folder))
        return std::string();
    return folder;
}

} // namespace

// Puts a single slash at the joint: "a" and "b", "a/" and "b", and "a/" and "/b" all give "a/b".
// An absolute b is still appended, not taken in place of a.
std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash)
        return a + b.substr(1);
    if (!aSlash && !bSlash)
        return a + "/" + b;
    return a + b;
}

std::string JoinPathExtension(const std::string& base, const std::string& extension)
{
    return extension.empty() ? base : base + "." + extension;
}

std::string PathExtensionOf(const std::string& path)
{
    // Scans from the end and stops at the first slash, so a dot in a folder name does not count:
    // "v1.2/readme" has no extension, while "a.tar.gz" gives "gz".
    for (size_t i = path.size(); i-- > 0;)
    {
        if (path[i] == '/')
            return std::string();
        if (path[i] == '.')
            return path.substr(i + 1);
    }
    return std::string();
}

std::string StripPathExtension(const std::string& path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    size_t slash = path.rfind('/');
    // The last dot belongs to a folder name here, as in "v1.2/readme", so there is nothing to
    // strip.
    if (slash != std::string::npos && slash > dot)
        return path;
    return path.substr(0, dot);
}

// Works on the text alone. "a/b" gives "a"; both "file" and "/file" give an empty text.
std::string ParentPathOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string GetLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool PathIsAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// While no working directory is set the relative path comes back unchanged, and the system then
// resolves it against the process's current directory.
std::string MakeAbsolutePath(const std::string& path)
{
    if (PathIsAbsolute(path))
        return path;
    return AppendPathName(GetWorkingDirectory(), path);
}

std::string GetWorkingDirectory()
{
    Mutex::AutoLock lock(PathsMutex());
    // The return value is copied before the lock is released, so a later SetWorkingDirectory
    // cannot change it under the caller.
    return WorkingDirectory();
}

void SetWorkingDirectory(const std::string& path)
{
    Mutex::AutoLock lock(PathsMutex());
    WorkingDirectory() = path;
}

void ClearWorkingDirectory()
{
    SetWorkingDirectory(std::string());
}

FileAccessor::FileAccessor() : m_Position(0), m_Stream(nullptr)
{
}

FileAccessor::~FileAccessor()
{
}

bool FileAccessor::Open(const std::string& path, FileOpenMode mode, int options)
{
    // The object may be reused: a stream still open from before is closed first.
    Close();
    m_Path = path;
    m_Stream = OpenStdFile(path, mode);
    m_Position = 0;
    for (int attempt = 1; m_Stream == nullptr && (options & kFileOptionRetry) != 0 && attempt < kOpenAttempts;
         ++attempt)
    {
        ThreadSleep(kOpenRetryDelay);
        m_Stream = OpenStdFile(path, mode);
    }
    if (m_Stream != nullptr)
    {
        // Appending starts at the end of the file, so the tracked position is read from the stream
        // instead of staying 0.
        if (mode == kFileAppend)
            m_Position = ftell(m_Stream);
        return true;
    }
    // Reported once, after the last try; the silent option suppresses only the log entry, not the
    // false result.
    if ((options & kFileOptionSilent) == 0)
        ReportLogEntry(("Failed to open file at path: " + path).c_str(), 0, "", 294, kLogModeError);
    return false;
}

bool FileAccessor::Close()
{
    if (m_Stream != nullptr && fclose(m_Stream) != 0)
        ReportLogEntry(("Closing file " + m_Path).c_str(), 0, "", 313, kLogModeError);
    // fclose gives up the stream even when it fails, so the pointer must not be used again in
    // either case.
    m_Stream = nullptr;
    m_Path.clear();
    return true;
}

size_t FileAccessor::Read(void* buffer, size_t length)
{
    if (m_Stream == nullptr)
    {
        ReportLogEntry("Reading failed because the file was not opened", 0, "", 349, kLogModeError);
        return 0;
    }
    size_t count = fread(buffer, 1, length, m_Stream);
    // A short count without a stream error means the end of the file, and counts as success with
    // fewer bytes.
    if (count == length || !ferror(m_Stream))
    {
        m_Position += static_cast<long>(count);
        return count;
    }
    return 0;
}

size_t FileAccessor::ReadAt(long offset, void* buffer, size_t length)
{
    if (m_Stream == nullptr)
    {
        ReportLogEntry("Reading failed because the file was not opened", 0, "", 391, kLogModeError);
        return 0;
    }
    // Seeks only when the offset differs from the tracked one, so consecutive reads that follow
    // each other need no seek.
    if (offset != m_Position)
    {
        if (fseek(m_Stream, offset, SEEK_SET) != 0)
        {
            m_Position = -1;
            return 0;
        }
        m_Position = offset;
    }
    size_t count = fread(buffer, 1, length, m_Stream);
    if (count == length || !ferror(m_Stream))
    {
        m_Position += static_cast<long>(count);
        return count;
    }
    // After an error the stream's real offset is unknown. No valid offset equals -1, so the next
    // positioned call is sure to seek.
    m_Position = -1;
    return 0;
}

bool FileAccessor::Write(const void* data, size_t length)
{
    if (m_Stream == nullptr)
    {
        ReportLogEntry("Writing failed because the file was not opened", 0, "", 423, kLogModeError);
        return false;
    }
    if (fwrite(data, 1, length, m_Stream) != length)
        return false;
    // The bytes may still sit in the stream's buffer at this point; closing flushes them.
    m_Position += static_cast<long>(length);
    return true;
}

bool FileAccessor::WriteAt(long offset, const void* data, size_t length)
{
    if (m_Stream == nullptr)
    {
        ReportLogEntry("Writing failed because the file was not opened", 0, "", 465, kLogModeError);
        return false;
    }
    // Same position rule as in ReadAt: seek only on a mismatch, and -1 after a failure forces the
    // next call to seek.
    if (offset != m_Position)
    {
        if (fseek(m_Stream, offset, SEEK_SET) != 0)
        {
            m_Position = -1;
            return false;
        }
        m_Position = offset;
    }
    if (fwrite(data, 1, length, m_Stream) != length)
    {
        m_Position = -1;
        return false;
    }
    m_Position += static_cast<long>(length);
    return true;
}

FILE* OpenStdFile(const std::string& path, FileOpenMode mode)
{
    return OpenRegularFile(path, mode, nullptr);
}

bool ReadFileBytes(const std::string& path, void* buffer, size_t /*position*/, size_t length)
{
    size_t size = 0;
    FILE* file = OpenRegularFile(path, kFileRead, &size);
    if (file == nullptr)
        return false;
    // A file shorter than the request is turned away before the buffer is touched.
    const bool ok = size >= length && fread(buffer, 1, length, file) == length;
    fclose(file);
    return ok;
}

bool ReadFileToString(std::string& text, const std::string& path)
{
    size_t size = 0;
    FILE* file = OpenRegularFile(path, kFileRead, &size);
    if (file == nullptr)
        return false;
    // Checked before the resize, so an oversized file costs no memory; text keeps its old contents
    // on this path.
    if (size > kMaxWholeFileBytes)
    {
        fclose(file);
        return false;
    }
    text.resize(size);
    const size_t read = size > 0 ? fread(text.data(), 1, size, file) : 0;
    // A file that grew meanwhile is not taken half-read either.
    const bool atEnd = read == size && fgetc(file) == EOF;
    fclose(file);
    // Fails when the file shrank, grew or gave a read error after its size was taken. Files that
    // report size 0 yet have contents, as under /proc, fail here too.
    if (!atEnd)
    {
        text.clear();
        return false;
    }
    return true;
}

// Opening truncates the file, so its old contents are gone before the write begins.
bool WriteFileBytes(const void* data, size_t length, const std::string& path)
{
    FileAccessor file;
    if (!file.Open(path, kFileWrite))
        return false;
    bool ok = file.Write(data, length);
    // Needed here because the accessor's destructor does not close the stream.
    file.Close();
    return ok;
}

long QueryFileLength(const std::string& path)
{
    struct stat info;
    if (!StatPath(path, info) || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<long>(info.st_size);
}

bool IsFileCreated(const std::string& path)
{
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

bool MakeDirectory(const std::string& path)
{
    // A regular file in the way is a failure, while a folder already there is a success. Only the
    // last path component is made; the parent has to exist.
    if (IsFileCreated(path))
        return false;
    if (IsDirectoryCreated(path))
        return true;
    // The player's folders hold its caches and saved data: the user's alone.
    return mkdir(MakeAbsolutePath(path).c_str(), 0700) == 0;
}

bool MakeDirectoryTree(const std::string& path)
{
    if (IsDirectoryCreated(ParentPathOf(path)))
    {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return MakeDirectory(path);
    }
    // The parent is missing, so make it first and then try again. For /a/b/c with only /a present,
    // the inner call makes /a/b and the second one makes c.
    size_t slash = path.rfind('/');
    // No further parent can be cut from the text, which ends the recursion.
    if (slash == std::string::npos || slash == 0)
        return false;
    if (!MakeDirectoryTree(path.substr(0, slash)))
        return false;
    return MakeDirectoryTree(path);
}

bool RemovePathTree(const std::string& path)
{
    return RemoveTree(MakeAbsolutePath(path));
}

bool RenamePath(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool IsSkippedEntryName(const char* name, size_t length)
{
    // The length test comes first because name[length - 1] needs at least one character.
    if (length == 0 || name[0] == '.' || name[length - 1] == '~')
        return true;
    if (length == 3 && StrICmp(name, "cvs") == 0)
        return true;
    // The name must end with a zero at `length`, since StrICmp is given no length. "save.TMP" is
    // skipped, "save.tmpx" is not.
    return length >= 4 && StrICmp(name + length - 4, ".tmp") == 0;
}

namespace
{

// Calls found(entry, full path) for each entry of the folder the listings
// keep (not ".", "..", hidden, backup or temporary names).
template <typename Found>
bool ForEachListedEntry(const std::string& path, Found found)
{
    DIR* directory = opendir(MakeAbsolutePath(path).c_str());
    if (directory == nullptr)
        return false;
    while (dirent* entry = readdir(directory))
    {
        size_t length = strlen(entry->d_name);
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0 ||
            IsSkippedEntryName(entry->d_name, length))
            continue;
        // The full path is built on the path as given, so a relative folder yields relative
        // entries.
        found(*entry, AppendPathName(path, entry->d_name));
    }
    closedir(directory);
    return true;
}

} // namespace

bool ListDirectoryEntries(const std::string& path, std::set<std::string>& entries)
{
    // Entries are added to what the set already holds; it is not cleared first.
    return ForEachListedEntry(path, [&](const dirent&, std::string full) { entries.insert(std::move(full)); });
}

bool ListDirectoryEntries(const std::string& path, std::map<std::string, bool>& entries)
{
    return ForEachListedEntry(path,
                              [&](const dirent& entry, std::string full)
                              {
                                  bool folder = entry.d_type == DT_DIR;
                                  // Some file systems leave the type unknown, and a link's own
                                  // type says nothing of its target. Both need a stat, which
                                  // follows links, so a broken link counts as no folder.
                                  if (entry.d_type == DT_UNKNOWN || entry.d_type == DT_LNK)
                                      folder = IsDirectoryCreated(full);
                                  entries.emplace(std::move(full), folder);
                              });
}

bool IsPathLocked(const std::string& path)
{
    // A folder counts as locked when one listed entry below it is. Names the listing skips are not
    // examined.
    if (IsDirectoryCreated(path))
    {
        std::set<std::string> entries;
        ListDirectoryEntries(path, entries);
        for (const std::string& entry : entries)
        {
            if (IsPathLocked(entry))
                return true;
        }
        return false;
    }
    if (!IsFileCreated(path))
        return false;
    FILE* file = OpenStdFile(path, kFileRead);
    if (file == nullptr)
    {
        ReportLogEntry(("Failed to open file at path: " + path).c_str(), 0, "", 294, kLogModeError);
        // A file that exists but cannot be opened is treated as locked; a missing path was already
        // answered with false.
        return true;
    }
    bool locked = true;
    // Tries an exclusive lock without waiting. It fails while another open of the file holds a
    // flock lock, shared or exclusive, even one in this process. A lock gained here is released at
    // once, since it served only as a test.
    if (flock(fileno(file), LOCK_EX | LOCK_NB) == 0)
    {
        flock(fileno(file), LOCK_UN);
        locked = false;
    }
    fclose(file);
    return locked;
}

void SetApplicationBundlePath(const std::string& path)
{
    Mutex::AutoLock lock(PathsMutex());
    BundlePath() = path;
}

std::string GetApplicationBundlePath()
{
    {
        Mutex::AutoLock lock(PathsMutex());
        // A path set by the host wins. The inner scope drops the lock before the executable's link
        // is read, which needs no shared state.
        if (!BundlePath().empty())
            return BundlePath();
    }
    return ExecutableFolder();
}

std::string GetDataFolderPath()
{
    return AppendPathName(GetApplicationBundlePath(), "Data");
}

std::string GetStreamingAssetsFolderPath()
{
    // With the bundle path /opt/game this is /opt/game/Data/Raw. The folder is not created or
    // checked.
    return AppendPathName(GetDataFolderPath(), "Raw");
}

std::string GetPersistentDataFolderPath()
{
    // Asking for the path also creates the folder when it is missing; an empty result means it
    // could not be made.
    return EnsuredFolder(platform::DocumentsFolder().string());
}

std::string GetTemporaryCacheFolderPath()
{
    return EnsuredFolder(platform::CachesFolder().string());
}

} // namespace Orvex
