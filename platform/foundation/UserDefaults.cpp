#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/internal/DiskSync.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace platform
{

namespace
{

// One entry per line: type, owner, key and value separated by tabs; tabs,
// line breaks and backslashes inside the texts are escaped.
constexpr char kHeader[] = "orvex-user-defaults 1";

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

char TypeCode(const UserDefaults::Value& value)
{
    static constexpr char kCodes[] = {'b', 'i', 'd', 's'};
    return kCodes[value.index()];
}

std::string ValueText(const UserDefaults::Value& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? "1" : "0";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value))
    {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.17g", *d);
        return buffer;
    }
    return Escape(std::get<std::string>(value));
}

std::optional<UserDefaults::Value> ParseValue(char type, const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    switch (type)
    {
    case 'b':
        if (text == "0" || text == "1")
            return UserDefaults::Value(text == "1");
        return std::nullopt;
    case 'i':
    {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno != 0)
            return std::nullopt;
        return UserDefaults::Value(static_cast<std::int64_t>(v));
    }
    case 'd':
    {
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0')
            return std::nullopt;
        return UserDefaults::Value(v);
    }
    case 's':
    {
        std::string s;
        if (!Unescape(text, s))
            return std::nullopt;
        return UserDefaults::Value(std::move(s));
    }
    default:
        return std::nullopt;
    }
}

std::atomic<internal::DiskSyncFunction> g_DiskSync{&::fsync};

bool SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = g_DiskSync.load()(fd) == 0;
    ::close(fd);
    return synced;
}

// Temporary files are "<file>.tmp<pid>". One whose writer is gone was left
// by a killed process and is never renamed into place; a live writer's
// (another process on the same store) is left alone.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos ||
            name.size() - prefix.size() > 10)
            continue;
        const long long pid = std::strtoll(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid > INT_MAX || pid == getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

std::unique_ptr<UserDefaults>& StandardSlot()
{
    static std::unique_ptr<UserDefaults> standard;
    return standard;
}

std::mutex& StandardMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

internal::DiskSyncFunction internal::SetDiskSyncFunction(DiskSyncFunction function)
{
    return g_DiskSync.exchange(function != nullptr ? function : &::fsync);
}

UserDefaults::UserDefaults(std::filesystem::path file) : m_File(std::move(file))
{
    RemoveLeftoverTemporaryFiles(m_File);
    Load();
}

UserDefaults& UserDefaults::Standard()
{
    std::lock_guard<std::mutex> lock(StandardMutex());
    std::unique_ptr<UserDefaults>& slot = StandardSlot();
    if (!slot)
        slot = std::make_unique<UserDefaults>(PreferencesFolder() / "UserDefaults.txt");
    return *slot;
}

void UserDefaults::ResetStandard()
{
    std::lock_guard<std::mutex> lock(StandardMutex());
    StandardSlot().reset();
}

void UserDefaults::Load()
{
    std::ifstream in(m_File, std::ios::binary);
    if (!in)
        return;
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return;
    // A damaged line loses only itself.
    while (std::getline(in, line))
    {
        const std::vector<std::string> parts = SplitTabs(line);
        if (parts.size() != 4 || parts[0].size() != 1)
            continue;
        std::string owner, key;
        if (!Unescape(parts[1], owner) || !Unescape(parts[2], key))
            continue;
        if (std::optional<Value> value = ParseValue(parts[0][0], parts[3]))
            m_Entries[key] = Entry{std::move(*value), std::move(owner)};
    }
}

bool UserDefaults::WriteLocked() const
{
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, entry] : m_Entries)
        out << TypeCode(entry.value) << '\t' << Escape(entry.owner) << '\t' << Escape(key) << '\t'
            << ValueText(entry.value) << '\n';
    const std::string bytes = out.str();

    EnsureFolder(m_File.parent_path());
    const std::filesystem::path temporary = m_File.string() + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename can make it the store, and
    // the folder after it, so the rename itself survives a crash.
    const bool complete = written == bytes.size() && g_DiskSync.load()(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), m_File.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(m_File.parent_path());
}

bool UserDefaults::Store(const std::string& key, Value value, const std::string& owner)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries[key] = Entry{std::move(value), owner};
    return WriteLocked();
}

bool UserDefaults::SetBool(const std::string& key, bool value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetInteger(const std::string& key, std::int64_t value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetDouble(const std::string& key, double value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::SetString(const std::string& key, const std::string& value, const std::string& owner)
{
    return Store(key, value, owner);
}

bool UserDefaults::Remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Entries.erase(key) == 0)
        return true;
    return WriteLocked();
}

bool UserDefaults::RemoveAllOwnedBy(const std::string& owner)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::size_t removed =
        std::erase_if(m_Entries, [&owner](const auto& item) { return item.second.owner == owner; });
    return removed == 0 || WriteLocked();
}

std::optional<UserDefaults::Value> UserDefaults::Find(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Entries.find(key);
    if (it == m_Entries.end())
        return std::nullopt;
    return it->second.value;
}

std::vector<std::string> UserDefaults::Keys() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const auto& item : m_Entries)
        keys.push_back(item.first);
    return keys;
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return WriteLocked();
}

} // namespace platform
