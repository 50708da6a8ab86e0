#pragma once

// Account logins that answer with the account's tokens: by e-mail address
// and password (Email, PasswordReset) and as a guest identified by the
// device's persistent GUID (Guest). Each operation is one blocking POST to
// the identity service, authorised by the given identity's access token
// (which it renews once after a 401); run them on a worker thread. Failures
// raise CloudServiceException with the HTTP status as code (-1 without
// one); its messages never hold the passwords sent.

#include "cloud/core/identity/Identity.h"

#include <string>

namespace tmv
{

// Anything that can log an account in. The tokens returned are the
// caller's to delete.
class LoginProvider
{
public:
    virtual Tokens* login(Identity* identity) = 0;

protected:
    ~LoginProvider() = default;
};

// Anything that can turn the current account into an e-mail account.
class UpgradeProvider
{
public:
    virtual Tokens* upgrade(Identity* identity) = 0;

protected:
    ~UpgradeProvider() = default;
};

class Email : public LoginProvider
{
public:
    Email(const std::string& email, const std::string& password);
    Email(const std::string& email, const std::string& password, const std::string& birthday,
          const std::string& gender, const std::string& locale);
    ~Email();
    Email(const Email&) = delete;
    Email& operator=(const Email&) = delete;

    // "sklid/login": email, password.
    Tokens* login(Identity* identity) override;
    // "sklid/register": email, password, birthday, locale, then gender when
    // given. Empty birthday and locale are sent as empty fields.
    Tokens* registerAccount(Identity* identity);

    class EmailImpl;

private:
    EmailImpl* m_impl;
};

class PasswordReset
{
public:
    explicit PasswordReset(Identity* identity) : m_identity(identity) {}

    // "sklid/reset/password": email, locale. False when the service took the
    // request, true when it answered 404 (no such account); any other
    // failure raises.
    bool resetPassword(const std::string& email, const std::string& locale);

private:
    Identity* m_identity; // not owned
};

class Guest : public LoginProvider, public UpgradeProvider
{
public:
    Guest(const std::string& email, const std::string& password, const std::string& birthday,
          const std::string& gender);
    ~Guest();
    Guest(const Guest&) = delete;
    Guest& operator=(const Guest&) = delete;

    // "guest/login" with the persistent GUID; a refusal (401, after the
    // send's own retry) registers the GUID instead ("guest/register", with
    // the locale when there is one). Other failures raise.
    Tokens* login(Identity* identity) override;
    // "guest/upgrade": persistentGuid, email, password, birthday, then gender
    // and locale when not empty.
    Tokens* upgrade(Identity* identity) override;

    class GuestImpl;

private:
    GuestImpl* m_impl;
};

// The language code sent with account requests: the device's first
// preferred language as a locale code ("pt_BR", "zh_CN" ...), "" without one.
std::string accountLanguageCode();

} // namespace tmv
