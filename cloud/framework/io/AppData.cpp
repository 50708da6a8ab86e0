/*
 * Maps relative file names into the application-data and cache folders and runs the file
 * operations there. A name first passes checkInside(), is then joined to its folder, and the full
 * path goes to the general file functions or streams. The folder paths live in one mutex-guarded
 * Settings object, where unset ones get a default on demand. Application-data writes go to a
 * temporary file that is renamed over the target when the stream's Impl is destroyed.
 */
#include "cloud/framework/io/AppData.h"

#include "cloud/framework/io/FileSystem.h"
#include "cloud/framework/io/IOException.h"
#include "cloud/framework/io/Path.h"
#include "cloud/framework/lang/Log.h"
#include "platform/foundation/DataHome.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace io
{

namespace
{

const char* const CACHE_FOLDER_NAME = "Pellbrook-Cache";
// Backup tools skip files whose attribute says "false".
const char* const BACKUP_ATTRIBUTE = "user.xdg.robots.backup";

struct Settings
{
    std::mutex mutex;
    std::string resourcePath = ".";
    // Unset means the default folder; an empty string that was set explicitly counts as a path.
    std::optional<std::string> appDataPath;
    // Empty means not decided yet; getCachePath() then fills it in.
    std::string cachePath;
};

// Never destroyed: a detached worker may still write its files while the
// process exits.
Settings& settings()
{
    static Settings* instance = new Settings;
    return *instance;
}

// Refuses names whose ".." segments would climb out of their folder.
void checkInside(const std::string& name)
{
    const std::string normalised = Path(name).fullPath();
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t slash = normalised.find('/', start);
        const std::size_t end = slash == std::string::npos ? normalised.size() : slash;
        // Compares whole segments of the normalised name: "../b" throws at its first segment,
        // while "..b/c" passes because "..b" is merely a name.
        if (normalised.compare(start, end - start, "..") == 0)
            throw IOException(lang::Format("File name '{0}' points outside its folder", name));
        if (slash == std::string::npos)
            return;
        start = slash + 1;
    }
}

std::string inside(const std::string& folder, const std::string& name)
{
    // The bare name is checked, since in the joined path a ".." could be folded into the folder
    // part and go unnoticed.
    checkInside(name);
    return Path(folder, name).fullPath();
}

std::string appDataPathOf(const std::string& name)
{
    return inside(getAppDataPath(), name);
}

std::string cachePathOf(const std::string& name)
{
    return inside(getCachePath(), name);
}

void ensureDirectory(const std::string& path)
{
    // The path is empty when a file has no parent part, and then there is nothing to create.
    if (!path.empty() && !isDirectory(path))
        createDirectory(path, true);
}

} // namespace

void setResourcePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().resourcePath = path;
}

void setAppDataPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().appDataPath = path;
}

std::string getAppDataPath()
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    // An explicitly set path is returned as it stands; only the default folder is created here.
    if (settings().appDataPath)
        return *settings().appDataPath;
    // Unlike a device's Documents folder, the default may not exist yet.
    const std::filesystem::path folder = platform::DocumentsFolder();
    platform::EnsureFolder(folder);
    return folder.string();
}

void setCachePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().cachePath = path;
}

std::string getCachePath()
{
    // Must come before the lock: getAppDataPath() takes the same non-recursive mutex, so calling
    // it below would deadlock.
    const std::string appData = getAppDataPath();
    std::lock_guard<std::mutex> lock(settings().mutex);
    // The derived path is stored, so a later setAppDataPath() does not move the cache. With
    // application data in "/a" it stays "/a/Pellbrook-Cache" until setCachePath() changes it;
    // setting an empty path has it derived anew.
    if (settings().cachePath.empty())
        settings().cachePath = Path(appData, CACHE_FOLDER_NAME).fullPath();
    return settings().cachePath;
}

AppDataInputStream::AppDataInputStream(const std::string& name) : FileInputStream(appDataPathOf(name))
{
}

// Owns the open temporary file. The constructor opens it, write() fills it and the destructor
// commits it or leaves the target alone.
class AppDataOutputStream::Impl : public lang::Object
{
public:
    explicit Impl(std::string target) : path(std::move(target))
    {
        // Application data holds identifiers and the registry: only the user may read it.
        const int fd = ::open((path + ".tmp").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (fd >= 0 && file == nullptr)
            ::close(fd);
        // Throwing from the constructor means ~Impl never runs, so the destructor can rely on file
        // not being null.
        if (!file)
        {
            const int error = errno;
            throw IOException(lang::Format("Failed to open {0} for writing, with errno {1} ({2})", path,
                                           static_cast<double>(error), std::strerror(error)));
        }
    }

    // Commits: the temporary file replaces the target only when every step
    // before succeeded.
    ~Impl() override
    {
        // The order matters: fflush hands the buffered bytes to the system and fsync puts them on
        // the disk before the rename makes them visible under the real name. The first failure
        // sets broken, which skips the remaining steps except closing.
        if (!broken && std::fflush(file) != 0)
            fail("Failed flushing, not saving %s: %s");
        if (!broken && fsync(fileno(file)) != 0)
            fail("Failed syncing, not saving %s: %s");
        // Closes even a broken stream, to release the descriptor. A failed close also rules out
        // the rename.
        if (std::fclose(file) != 0)
            fail("Cannot close file, not saving %s: %s");
        else if (!broken && std::rename((path + ".tmp").c_str(), path.c_str()) != 0)
            fail("Failed renaming, not saving %s: %s");
    }

    // Logs instead of throwing, because it is called from the destructor. The message needs two
    // %s, for the path and then the error text.
    void fail(const char* message)
    {
        // Saved first, as logging may change errno.
        const int error = errno;
        broken = true;
        lang::log::log("AppDataOutputStream", __FILE__, "~Impl", __LINE__, lang::log::ERROR, message, path.c_str(),
                       std::strerror(error));
    }

    const std::string path;
    // Set by a failed write or commit step and never cleared; while it is set the target is not
    // replaced.
    bool broken = false;
    FILE* file = nullptr;
};

AppDataOutputStream::AppDataOutputStream(const std::string& name) : m_impl(new Impl(appDataPathOf(name)))
{
}

AppDataOutputStream::~AppDataOutputStream() = default;

void AppDataOutputStream::write(const void* data, int32_t count)
{
    Impl& impl = *m_impl;
    // Tested before the count, so even an empty write throws on a broken stream.
    if (impl.broken)
        throw IOException(lang::Format("Writing to {0} failed, stream state broken", impl.path));
    if (count <= 0)
        return;
    // The bytes may stay in the stdio buffer, so a successful write does not mean a saved file.
    // Later errors appear in ~Impl, which can only log them.
    const std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(count), impl.file);
    if (written < static_cast<std::size_t>(count) && std::ferror(impl.file))
    {
        impl.broken = true;
        throw IOException(lang::Format("Failed to write {1} bytes to {0}", impl.path, static_cast<double>(count)));
    }
}

std::string AppDataOutputStream::getName()
{
    return m_impl->path;
}

lang::Ptr<AppDataOutputStream> openAppDataOutputStream(const std::string& name, bool createParents)
{
    if (createParents)
    {
        // The parent is still relative to the application-data folder; it is empty for a file
        // directly inside it.
        const std::string parent = Path(name).getParent().fullPath();
        if (!parent.empty() && !isAppDataDirectory(parent))
            createAppDataDirectory(parent, true);
    }
    return new AppDataOutputStream(name);
}

bool isAppDataDirectory(const std::string& name)
{
    return isDirectory(appDataPathOf(name));
}

void createAppDataDirectory(const std::string& name, bool createParents)
{
    createDirectory(appDataPathOf(name), createParents);
}

bool appDataFileExists(const std::string& name)
{
    return fileExists(appDataPathOf(name));
}

lang::Ptr<FileInputStream> openCacheInputStream(const std::string& name)
{
    return new FileInputStream(cachePathOf(name));
}

lang::Ptr<FileOutputStream> openCacheOutputStream(const std::string& name, bool createParents)
{
    // getCachePath() only works out the path, so the folder may still have to be created.
    const std::string folder = getCachePath();
    if (!fileExists(folder))
        createDirectory(folder, true);
    const std::string path = cachePathOf(name);
    if (createParents)
        ensureDirectory(Path(path).getParent().fullPath());
    lang::Ptr<FileOutputStream> stream = new FileOutputStream(path);
    // The attribute needs an existing file, so the stream is opened first. If marking throws, the
    // caller gets no stream although the file has been created.
    setExcludeFromBackupFlag_iOS(path, true);
    return stream;
}

bool isCacheDirectory(const std::string& name)
{
    return isDirectory(cachePathOf(name));
}

bool isCacheFile(const std::string& name)
{
    return isFile(cachePathOf(name));
}

int32_t getCacheFileSize(const std::string& name)
{
    return getFileSize(cachePathOf(name));
}

int64_t getCacheFileModificationTime(const std::string& name)
{
    return getFileModificationTime(cachePathOf(name));
}

void touchCacheFile(const std::string& name)
{
    touchFile(cachePathOf(name));
}

void renameCacheFile(const std::string& from, const std::string& to)
{
    renameFile(cachePathOf(from), cachePathOf(to));
}

void removeCacheFile(const std::string& name)
{
    removeFile(cachePathOf(name));
}

void createCacheDirectory(const std::string& name, bool createParents)
{
    const std::string folder = getCachePath();
    if (!fileExists(folder))
        createDirectory(folder, true);
    createDirectory(cachePathOf(name), createParents);
}

void findCacheFiles(std::vector<DirEntry>& out, const std::string& directory, const std::string& pattern, int32_t kinds,
                    int32_t recursive)
{
    // The pattern does not go through cachePathOf() as the directory does, so it needs its own
    // check.
    checkInside(pattern);
    findFiles(out, cachePathOf(directory), pattern, kinds, recursive);
}

void setExcludeFromBackupFlag_iOS(const std::string& path, bool exclude)
{
    // The length 5 leaves out the terminating zero. Flags of 0 create or replace the attribute, so
    // marking a file twice succeeds.
    const int result =
        exclude ? setxattr(path.c_str(), BACKUP_ATTRIBUTE, "false", 5, 0) : removexattr(path.c_str(), BACKUP_ATTRIBUTE);
    if (result == 0)
        return;
    const int error = errno;
    // A file system without user attributes has nothing to mark; an
    // unmarked file needs no unmarking.
    if (error == ENOTSUP || (!exclude && error == ENODATA))
        return;
    throw IOException(
        lang::Format("setExcludeFromBackupFlag_iOS() FAILED path {0} error:{1}", path, std::strerror(error)));
}

} // namespace io
