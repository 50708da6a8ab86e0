/*
 * Reads and writes files as byte streams over C stdio. A constructor normalises the name through
 * Path, opens the file and keeps the FILE and its path together in an Impl, which the other
 * methods work on. The file closes when that Impl is destroyed. Failures to open, read, skip,
 * write or measure throw IOException, while seek() answers false.
 */
#include "cloud/framework/io/FileInputStream.h"
#include "cloud/framework/io/FileOutputStream.h"

#include "cloud/framework/io/IOException.h"
#include "cloud/framework/io/Path.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace io
{

namespace
{

// An open file and the normalised path it was opened by.
class OpenFile : public lang::Object
{
public:
    // Takes over `file`, which must not be null because the destructor hands it to fclose. The
    // stream constructors throw before they get here when the open failed.
    OpenFile(std::string path, FILE* file) : path(std::move(path)), file(file) {}
    ~OpenFile() override { std::fclose(file); }

    const std::string path;
    FILE* const file;
};

} // namespace

class FileInputStream::Impl : public OpenFile
{
    using OpenFile::OpenFile;
};

class FileOutputStream::Impl : public OpenFile
{
    using OpenFile::OpenFile;
};

FileInputStream::FileInputStream(const std::string& name)
{
    std::string path = Path(name).fullPath();
    // A trailing '/' names a directory, which Linux would open for reading and refuse at the first
    // read, so it is turned down here.
    if (!path.empty() && path.back() == '/')
        throw IOException(lang::Format("Failed to open {0} with errno {1}", path, static_cast<double>(EINVAL)));
    FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
    {
        const int error = errno;
        throw IOException(lang::Format("Failed to open {0} with errno {1} ({2})", path, static_cast<double>(error),
                                       std::strerror(error)));
    }
    m_impl = new Impl(std::move(path), file);
}

FileInputStream::~FileInputStream() = default;

int32_t FileInputStream::read(void* buffer, int32_t count)
{
    if (count <= 0)
        return 0;
    // A short count means the end or an error, and ferror tells them apart: with 10 bytes left, a
    // request for 64 returns 10 and the next one 0.
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(count), m_impl->file);
    if (got < static_cast<std::size_t>(count) && std::ferror(m_impl->file))
        throw IOException(lang::Format("Failed to read {0} bytes from {1}", static_cast<double>(count), m_impl->path));
    return static_cast<int32_t>(got);
}

int32_t FileInputStream::skip(int32_t count)
{
    if (std::fseek(m_impl->file, count, SEEK_CUR) != 0)
        throw IOException(lang::Format("Failed to skip {0} bytes from {1}", static_cast<double>(count), m_impl->path));
    return count;
}

bool FileInputStream::seek(int32_t offset, int32_t whence)
{
    static const int WHENCE[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2)
        return false;
    return std::fseek(m_impl->file, offset, WHENCE[whence]) == 0;
}

int32_t FileInputStream::available()
{
    FILE* file = m_impl->file;
    // Measures by seeking to the end, so the read position is saved first and restored afterwards.
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    if (std::ferror(file) || position < 0 || end < 0)
        throw IOException(lang::Format("Failed to seek {0}", m_impl->path));
    // Clamped to the return type: 3000000000 bytes left are reported as 2147483647.
    const long left = end - position;
    return static_cast<int32_t>(left > INT32_MAX ? INT32_MAX : left);
}

std::string FileInputStream::getName()
{
    return m_impl->path;
}

FileOutputStream::FileOutputStream(const std::string& name)
{
    std::string path = Path(name).fullPath();
    // The user's alone: the files it makes are in the data home.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file)
    {
        // errno is copied first because close() and the formatting may overwrite it. The
        // descriptor is closed here when fdopen() failed, since no FILE has taken it over.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw IOException(lang::Format("Failed to open {0} for writing with errno {1} ({2})", path,
                                       static_cast<double>(error), std::strerror(error)));
    }
    m_impl = new Impl(std::move(path), file);
}

FileOutputStream::~FileOutputStream() = default;

void FileOutputStream::write(const void* data, int32_t count)
{
    // A negative count would become a huge size in the cast below.
    if (count <= 0)
        return;
    const std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(count), m_impl->file);
    if (written < static_cast<std::size_t>(count) && std::ferror(m_impl->file))
        throw IOException(lang::Format("Failed to write {0} bytes to {1}", static_cast<double>(count), m_impl->path));
}

std::string FileOutputStream::getName()
{
    return m_impl->path;
}

} // namespace io
