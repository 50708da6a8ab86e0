#pragma once

// What the social networks' client libraries and the device's account store
// would answer, taken from configuration: the application's network keys,
// the networks' API addresses, the client library's version, the system
// accounts of each account type, and the answers of the networks' sign-in
// and request dialogs (from the configuration, or from a responder that a
// test or tool installs). The configuration is the file
// <data home>/SocialNetworks/Sandbox.json, or the one that
// ORVEX_SOCIAL_SANDBOX_FILE names:
//
//   {"info": {"FacebookAppID": "...", "TwitterConsumerKey": "...", ...},
//    "baseUrls": {"graph": "https://...", "weibo": "...", "twitter": "..."},
//    "facebookSdkVersion": "3.14.0",
//    "accounts": {"twitter": [{"identifier", "description", "userId",
//                              "screenName"}], "sinaweibo": [...]},
//    "accessGranted": {"twitter": true},
//    "dialogs": {"facebook.login": {"result": "granted", ...}, ...}}
//
// Secrets of the configuration (consumer keys and secrets) are only handed
// to the code that signs with them; nothing here logs.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::socialnetworks
{

struct SystemAccount
{
    std::string identifier;
    std::string description; // the user-visible account name
    std::string userId;
    std::string screenName;
};

using Fields = std::map<std::string, std::string>;

// Answers a dialog by kind ("facebook.login", "facebook.apprequest",
// "weibo.authorize"); an empty answer means the dialog was dismissed.
using Responder = std::function<Fields(const std::string& dialog, const Fields& request)>;

class Sandbox
{
public:
    // Loaded from the default file on first use (empty when it is missing).
    static Sandbox& Shared();
    static std::filesystem::path DefaultFile();

    // Replaces everything with the file's content; false when it does not parse.
    bool Load(const std::filesystem::path& file);
    void Reset();

    std::optional<std::string> InfoValue(const std::string& key) const;
    void SetInfoValue(const std::string& key, const std::optional<std::string>& value);

    // "graph", "weibo", "twitter": no trailing "/". "" when not configured.
    std::string BaseUrl(const std::string& network) const;
    void SetBaseUrl(const std::string& network, const std::string& url);

    // None: the library does not answer its version.
    std::optional<std::string> FacebookSdkVersion() const;
    void SetFacebookSdkVersion(const std::optional<std::string>& version);

    // Account types "twitter" and "sinaweibo"; the store's order.
    std::vector<SystemAccount> Accounts(const std::string& type) const;
    void SetAccounts(const std::string& type, const std::vector<SystemAccount>& accounts);
    // Whether the user grants access to the type's accounts (default true).
    bool AccessGranted(const std::string& type) const;
    void SetAccessGranted(const std::string& type, bool granted);

    void SetResponder(Responder responder);
    // The responder's answer, else the configured one, else empty.
    Fields AnswerDialog(const std::string& dialog, const Fields& request) const;
    void SetDialogAnswer(const std::string& dialog, const Fields& answer);

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_info;
    std::map<std::string, std::string> m_baseUrls;
    std::optional<std::string> m_facebookVersion = std::string("3.14.0");
    std::map<std::string, std::vector<SystemAccount>> m_accounts;
    std::map<std::string, bool> m_accessGranted;
    std::map<std::string, Fields> m_dialogs;
    Responder m_responder;
};

// Network tokens, kept only in the keychain (a file only the user can
// read). Values are never logged.
class TokenVault
{
public:
    static std::optional<std::string> Read(const std::string& network, const std::string& key);
    // None removes the entry. False when the keychain could not be written.
    static bool Write(const std::string& network, const std::string& key, const std::optional<std::string>& value);
};

} // namespace platform::socialnetworks
