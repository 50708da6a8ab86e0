#include "platform/foundation/DataHome.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform
{

namespace
{

const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::filesystem::path CurrentFolder()
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : folder;
}

// A relative home means the folder the player was started in, whatever
// layer later resolves paths against its own base (the engine's file layer
// reads relative paths from the game's Data folder).
const std::filesystem::path& StartFolder()
{
    static const std::filesystem::path folder = CurrentFolder();
    return folder;
}

// Taken as the process starts, before any reader of the home asks.
[[maybe_unused]] const bool g_StartFolderTaken = !StartFolder().empty();

std::filesystem::path Anchored(const std::filesystem::path& home)
{
    const std::filesystem::path& start = StartFolder();
    if (home.is_absolute() || start.empty())
        return home;
    return (start / home).lexically_normal();
}

} // namespace

std::filesystem::path DataHome()
{
    if (const char* home = NonEmptyEnv("ORVEX_DATA_HOME"))
        return Anchored(home);
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        return Anchored(std::filesystem::path(xdg) / "orvex");
    if (const char* user = NonEmptyEnv("HOME"))
        return Anchored(std::filesystem::path(user) / ".local" / "share" / "orvex");
    return std::filesystem::temp_directory_path() / "orvex";
}

std::filesystem::path DocumentsFolder()
{
    return DataHome() / "Documents";
}

std::filesystem::path CachesFolder()
{
    return DataHome() / "Caches";
}

std::filesystem::path PreferencesFolder()
{
    return DataHome() / "Preferences";
}

bool EnsureFolder(const std::filesystem::path& folder)
{
    // Each missing folder is made for the user alone; existing ones are left as they are.
    std::error_code ec;
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder)
    {
        partial /= part;
        if (!std::filesystem::exists(partial, ec))
            ::mkdir(partial.c_str(), 0700);
    }
    return std::filesystem::is_directory(folder, ec);
}

bool WritePrivateFile(const std::filesystem::path& file, const void* bytes, std::size_t size)
{
    const std::string partial = file.string() + ".partial" + std::to_string(::getpid());
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* at = static_cast<const char*>(bytes);
    std::size_t written = 0;
    while (written < size)
    {
        const ssize_t n = ::write(fd, at + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // O_CREAT's mode only applies to a new file; one left by an earlier run keeps its own.
    const bool complete = written == size && ::fchmod(fd, 0600) == 0;
    if (::close(fd) != 0 || !complete || std::rename(partial.c_str(), file.c_str()) != 0)
    {
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

KeptFileRead ReadKeptFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& why)
{
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return KeptFileRead::kMissing;
        why = std::generic_category().message(errno);
        return KeptFileRead::kRefused;
    }
    struct stat info = {};
    KeptFileRead result = KeptFileRead::kRefused;
    if (::fstat(fd, &info) != 0)
        why = std::generic_category().message(errno);
    else if (!S_ISREG(info.st_mode))
        why = "it is not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        why = "it holds " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes);
    else
    {
        text.assign(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < text.size())
        {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        text.resize(done); // a file cut short while read gives what it had
        result = KeptFileRead::kRead;
    }
    ::close(fd);
    return result;
}

std::optional<std::filesystem::path> KeepUnreadableFileAside(const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), aside.c_str()) == 0)
        return std::filesystem::path(aside);
    if (errno == ENOENT)
        return file;
    return std::nullopt;
}

} // namespace platform
