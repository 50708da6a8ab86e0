#pragma once

// Checks what a player enters on the registration form: the e-mail address
// against a local rule and then with the identity service, the password
// locally.

#include <cstdint>
#include <string>

namespace tmv
{

class Identity;

class RegistrationValidator
{
public:
    enum EmailResult : int32_t
    {
        EmailAccepted = 0,
        EmailRejected = 1,
        EmailRegistered = 2, // the service knows an account with it
        EmailCode3 = 3,
        EmailCode4 = 4,
    };
    enum PasswordResult : int32_t
    {
        PasswordAccepted = 0,
        PasswordTooShort = 1,
        PasswordEmpty = 2,
    };

    explicit RegistrationValidator(Identity* identity) : m_identity(identity) {}

    // Blocks on "sklid/validate/email" when the local rule passes; raises
    // CloudServiceException when that request fails.
    int32_t validateEmail(const std::string& email);
    static int32_t validatePassword(const std::string& password);
    // The local rule alone (lengths and positions count bytes).
    static bool isEmailValid(const std::string& email);

private:
    Identity* m_identity; // not owned
};

} // namespace tmv
