/*
 * Holds configured answers for social network clients in one mutex-guarded object and keeps
 * network tokens in the keychain. Load fills the maps from a JSON file after a Reset, skipping
 * many values of the wrong type; the setters then change single entries, and the getters return
 * copies, so callers hold no reference into guarded state. A dialog goes to the installed
 * responder if there is one, otherwise to the configured answers. TokenVault shares no state with
 * the sandbox and opens a KeychainStore for each call.
 */
#include "platform/socialnetworks/SocialSandbox.h"

#include "platform/foundation/DataHome.h"
#include "platform/keychain/KeychainStore.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace platform::socialnetworks
{

namespace
{

const char VAULT_PREFIX[] = "SocialNetworks.";
const char ACCESSIBLE[] = "AfterFirstUnlock";

// A missing key and a value that is not a string both give "", so callers cannot tell them from an
// empty string.
std::string text(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Keeps the string members only: {"a": "x", "b": 1} gives just a = x, and anything but an object
// gives an empty map.
Fields fields(const nlohmann::json& object)
{
    Fields out;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.value().is_string())
                out[it.key()] = it.value().get<std::string>();
    return out;
}

} // namespace

Sandbox& Sandbox::Shared()
{
    static Sandbox* shared = []
    {
        // Never deleted, so it stays usable while other static objects are destroyed at exit. A
        // failed Load is ignored here and leaves the defaults that Reset sets.
        auto* sandbox = new Sandbox();
        sandbox->Load(DefaultFile());
        return sandbox;
    }();
    return *shared;
}

std::filesystem::path Sandbox::DefaultFile()
{
    // A device's sandbox made elsewhere (the local cloud's) takes the place
    // of the data home's.
    if (const char* file = std::getenv("ORVEX_SOCIAL_SANDBOX_FILE"); file != nullptr && *file != '\0')
        return file;
    return DataHome() / "SocialNetworks" / "Sandbox.json";
}

void Sandbox::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_info.clear();
    m_baseUrls.clear();
    m_facebookVersion = std::string("3.14.0");
    m_accounts.clear();
    m_accessGranted.clear();
    m_dialogs.clear();
    m_responder = nullptr;
}

bool Sandbox::Load(const std::filesystem::path& file)
{
    // Reset takes m_lock, which is not recursive, so it has to run before the lock below. It also
    // means that a false return leaves the sandbox cleared, and that a responder must be installed
    // after Load, not before.
    Reset();
    std::ifstream in(file);
    if (!in)
        return false;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // takes the same exit as a root of the wrong type.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    m_info = fields(root.value("info", nlohmann::json::object()));
    m_baseUrls = fields(root.value("baseUrls", nlohmann::json::object()));
    // Without the key the version from Reset stays; a key with null or another non-string value
    // means that no version is answered.
    if (root.contains("facebookSdkVersion"))
    {
        const auto& version = root["facebookSdkVersion"];
        m_facebookVersion = version.is_string() ? std::optional<std::string>(version.get<std::string>()) : std::nullopt;
    }
    const auto accounts = root.value("accounts", nlohmann::json::object());
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
    {
        if (!it.value().is_array())
            continue;
        for (const auto& entry : it.value())
            if (entry.is_object())
                m_accounts[it.key()].push_back(
                    {text(entry, "identifier"), text(entry, "description"), text(entry, "userId"), text(entry, "screenName")});
    }
    const auto granted = root.value("accessGranted", nlohmann::json::object());
    // A value that is not a boolean is left out, and AccessGranted then treats its type as
    // granted.
    for (auto it = granted.begin(); it != granted.end(); ++it)
        if (it.value().is_boolean())
            m_accessGranted[it.key()] = it.value().get<bool>();
    const auto dialogs = root.value("dialogs", nlohmann::json::object());
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it)
        m_dialogs[it.key()] = fields(it.value());
    return true;
}

std::optional<std::string> Sandbox::InfoValue(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_info.find(key);
    return found == m_info.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void Sandbox::SetInfoValue(const std::string& key, const std::optional<std::string>& value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (value)
        m_info[key] = *value;
    else
        m_info.erase(key);
}

std::string Sandbox::BaseUrl(const std::string& network) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_baseUrls.find(network);
    return found == m_baseUrls.end() ? std::string() : found->second;
}

void Sandbox::SetBaseUrl(const std::string& network, const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_baseUrls[network] = url;
}

std::optional<std::string> Sandbox::FacebookSdkVersion() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_facebookVersion;
}

void Sandbox::SetFacebookSdkVersion(const std::optional<std::string>& version)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_facebookVersion = version;
}

std::vector<SystemAccount> Sandbox::Accounts(const std::string& type) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_accounts.find(type);
    return found == m_accounts.end() ? std::vector<SystemAccount>() : found->second;
}

void Sandbox::SetAccounts(const std::string& type, const std::vector<SystemAccount>& accounts)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_accounts[type] = accounts;
}

bool Sandbox::AccessGranted(const std::string& type) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_accessGranted.find(type);
    // The order matters: a type without an entry is granted before found is dereferenced.
    return found == m_accessGranted.end() || found->second;
}

void Sandbox::SetAccessGranted(const std::string& type, bool granted)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_accessGranted[type] = granted;
}

void Sandbox::SetResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_responder = std::move(responder);
}

Fields Sandbox::AnswerDialog(const std::string& dialog, const Fields& request) const
{
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Copied under the lock but called after its release, so the responder may itself use the
        // sandbox without a deadlock. An installed responder's empty answer is final and does not
        // fall back to m_dialogs.
        responder = m_responder;
        if (!responder)
        {
            auto found = m_dialogs.find(dialog);
            return found == m_dialogs.end() ? Fields() : found->second;
        }
    }
    return responder(dialog, request);
}

void Sandbox::SetDialogAnswer(const std::string& dialog, const Fields& answer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_dialogs[dialog] = answer;
}

std::optional<std::string> TokenVault::Read(const std::string& network, const std::string& key)
{
    KeychainStore store;
    KeychainItem item;
    // Any failure reads as no value, so a missing token and a failed lookup look the same to the
    // caller.
    if (store.Find(VAULT_PREFIX + network, key, &item) != KeychainSuccess)
        return std::nullopt;
    return item.data;
}

bool TokenVault::Write(const std::string& network, const std::string& key, const std::optional<std::string>& value)
{
    KeychainStore store;
    const std::string service = VAULT_PREFIX + network;
    if (!value)
    {
        const int status = store.Delete(service, key);
        // An entry that was not there counts as removed, so clearing a token twice succeeds both
        // times.
        return status == KeychainSuccess || status == KeychainItemNotFound;
    }
    // An existing entry is replaced in place; only when that fails is a new item added, and the
    // result of Add then decides.
    if (store.Update(service, key, *value, ACCESSIBLE) == KeychainSuccess)
        return true;
    KeychainItem item;
    item.service = service;
    item.account = key;
    item.accessible = ACCESSIBLE;
    item.data = *value;
    return store.Add(item) == KeychainSuccess;
}

} // namespace platform::socialnetworks
