/*
 * Keeps keychain items as a JSON list in one file, each found by its service and account together.
 * The store object holds only the path: every lookup or change loads the whole list afresh, and a
 * change edits that copy and writes all of it back through Save. A failed save therefore leaves no
 * changed state in memory, and the next call reads what the file holds. Item data passes through
 * hex on the way in and out, because JSON strings cannot hold arbitrary bytes.
 */
#include "platform/keychain/KeychainStore.h"

#include "platform/foundation/DataHome.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace platform
{

namespace
{

using Json = nlohmann::json;

constexpr const char* kApplicationPrefix = "ORVEXLOCAL";
constexpr const char* kApplicationIdentifier = "com.orvex.player";

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Read as unsigned, since a negative char would give a negative index into digits. The byte
    // 0x4f gives '4' and then 'f'.
    for (unsigned char c : bytes)
    {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Reverses ToHex: "4f" becomes 4 * 16 + 15 = 79. Only lower-case digits are known, and one bad
// character makes the whole result empty.
std::string FromHex(const std::string& text)
{
    auto value = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Items in file order; an unreadable or damaged file reads as no items.
std::vector<KeychainItem> Load(const std::filesystem::path& file)
{
    std::vector<KeychainItem> items;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return items;
    // With exceptions turned off, damaged text yields a discarded value, which the is_object test
    // below turns away.
    const Json root = Json::parse(in, nullptr, false);
    // The order matters: operator[] on a const object needs the key to exist, so contains comes
    // first.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array())
        return items;
    for (const Json& entry : root["items"])
    {
        if (!entry.is_object())
            continue;
        // Reading a member of another kind would throw: such an item was
        // not written here and is skipped.
        const auto text = [&entry](const char* key, std::string& out)
        {
            const auto it = entry.find(key);
            // A missing key is accepted and leaves the field empty; only a value of another kind
            // drops the item.
            if (it == entry.end())
                return true;
            if (!it->is_string())
                return false;
            out = it->get<std::string>();
            return true;
        };
        KeychainItem item;
        std::string hex;
        if (!text("service", item.service) || !text("account", item.account) || !text("accessible", item.accessible) ||
            !text("accessGroup", item.accessGroup) || !text("data", hex))
            continue;
        item.data = FromHex(hex);
        items.push_back(std::move(item));
    }
    return items;
}

// write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Written to a private temporary file that replaces the old one, so a crash
// leaves either the old or the new items and no reader ever sees wider modes.
bool Save(const std::filesystem::path& file, const std::vector<KeychainItem>& items)
{
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    Json list = Json::array();
    for (const KeychainItem& item : items)
    {
        // Keys and attributes may carry any bytes: kept hex like the data.
        list.push_back({{"service", item.service},
                        {"account", item.account},
                        {"accessible", item.accessible},
                        {"accessGroup", item.accessGroup},
                        {"data", ToHex(item.data)}});
    }
    // Non-ASCII text is escaped, and the replace handler keeps dump from throwing on text that is
    // not valid UTF-8. The data is already hex and passes unchanged.
    const std::string text = Json{{"items", list}}.dump(1, ' ', true, Json::error_handler_t::replace);
    // Placed beside the target, because rename replaces a file in one step only within the same
    // file system.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open counts only for a new file, so fchmod also covers a leftover one
    // before any byte is written. fsync comes before the rename, so the new name never points to
    // unwritten data.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<KeychainItem>::iterator FindIn(std::vector<KeychainItem>& items, const std::string& service,
                                           const std::string& account)
{
    for (auto it = items.begin(); it != items.end(); ++it)
    {
        if (it->service == service && it->account == account)
            return it;
    }
    return items.end();
}

} // namespace

KeychainStore::KeychainStore() : KeychainStore(DataHome() / "Keychain" / "GenericPasswords.json")
{
}

KeychainStore::KeychainStore(std::filesystem::path file) : m_File(std::move(file))
{
}

std::string KeychainStore::DefaultAccessGroup()
{
    return std::string(kApplicationPrefix) + "." + kApplicationIdentifier;
}

// Without a match, found is left untouched. Pass null to ask only whether the item exists.
int KeychainStore::Find(const std::string& service, const std::string& account, KeychainItem* found) const
{
    std::vector<KeychainItem> items = Load(m_File);
    auto it = FindIn(items, service, account);
    if (it == items.end())
        return KeychainItemNotFound;
    if (found)
        *found = *it;
    return KeychainSuccess;
}

int KeychainStore::Add(const KeychainItem& item, KeychainItem* added)
{
    std::vector<KeychainItem> items = Load(m_File);
    if (FindIn(items, item.service, item.account) != items.end())
        return KeychainDuplicateItem;
    KeychainItem stored = item;
    if (stored.accessGroup.empty())
        stored.accessGroup = DefaultAccessGroup();
    items.push_back(stored);
    if (!Save(m_File, items))
        return KeychainIOError;
    // Filled in only after the save succeeded, with the access group that was actually stored.
    if (added)
        *added = stored;
    return KeychainSuccess;
}

int KeychainStore::Update(const std::string& service, const std::string& account, const std::string& data,
                          const std::string& accessible)
{
    std::vector<KeychainItem> items = Load(m_File);
    auto it = FindIn(items, service, account);
    if (it == items.end())
        return KeychainItemNotFound;
    // Only the data and accessible change; the access group and the item's place in the list stay.
    it->data = data;
    it->accessible = accessible;
    return Save(m_File, items) ? KeychainSuccess : KeychainIOError;
}

int KeychainStore::Delete(const std::string& service, const std::string& account)
{
    std::vector<KeychainItem> items = Load(m_File);
    auto it = FindIn(items, service, account);
    if (it == items.end())
        return KeychainItemNotFound;
    items.erase(it);
    return Save(m_File, items) ? KeychainSuccess : KeychainIOError;
}

} // namespace platform
