#include "cloud/identity/AccountProviders.h"

#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/Locale.h"

namespace tmv
{

class Email::EmailImpl
{
public:
    std::string email;
    std::string password;
    std::string birthday;
    std::string gender;
    std::string locale;
};

class Guest::GuestImpl
{
public:
    std::string email;
    std::string password;
    std::string birthday;
    std::string gender;
};

namespace
{

net::HttpResponse postForm(Identity* identity, const std::string& path, const ParameterList& form)
{
    IdentityRequest request(path);
    request.setBody(FormDataBody(form));
    return executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *identity, request,
                                 Identity::RequireOwnToken);
}

Tokens* postForTokens(Identity* identity, const std::string& path, const ParameterList& form)
{
    return new Tokens(readAccessResponse(postForm(identity, path, form).body));
}

void addWhenGiven(ParameterList& form, const char* name, const std::string& value)
{
    if (!value.empty())
        addFormParameter(form, name, value);
}

} // namespace

Email::Email(const std::string& email, const std::string& password) : Email(email, password, "", "", "")
{
}

Email::Email(const std::string& email, const std::string& password, const std::string& birthday,
             const std::string& gender, const std::string& locale)
    : m_impl(new EmailImpl{email, password, birthday, gender, locale})
{
}

Email::~Email()
{
    delete m_impl;
}

Tokens* Email::login(Identity* identity)
{
    ParameterList form;
    addFormParameter(form, "email", m_impl->email);
    addFormParameter(form, "password", m_impl->password);
    return postForTokens(identity, "sklid/login", form);
}

Tokens* Email::registerAccount(Identity* identity)
{
    ParameterList form;
    addFormParameter(form, "email", m_impl->email);
    addFormParameter(form, "password", m_impl->password);
    addFormParameter(form, "birthday", m_impl->birthday);
    addFormParameter(form, "locale", m_impl->locale);
    addWhenGiven(form, "gender", m_impl->gender);
    return postForTokens(identity, "sklid/register", form);
}

bool PasswordReset::resetPassword(const std::string& email, const std::string& locale)
{
    ParameterList form;
    addFormParameter(form, "email", email);
    addFormParameter(form, "locale", locale);
    try
    {
        postForm(m_identity, "sklid/reset/password", form);
        return false;
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() != 404)
            throw;
        return true;
    }
}

Guest::Guest(const std::string& email, const std::string& password, const std::string& birthday,
             const std::string& gender)
    : m_impl(new GuestImpl{email, password, birthday, gender})
{
}

Guest::~Guest()
{
    delete m_impl;
}

Tokens* Guest::login(Identity* identity)
{
    try
    {
        ParameterList form;
        addFormParameter(form, "persistentGuid", getAccountUuid());
        return postForTokens(identity, "guest/login", form);
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() != 401)
            throw;
    }
    lang::log::log("", __FILE__, "login", __LINE__, lang::log::INFO, "Login as guest failed, registering instead");
    ParameterList form;
    addFormParameter(form, "persistentGuid", getAccountUuid());
    addWhenGiven(form, "locale", accountLanguageCode());
    return postForTokens(identity, "guest/register", form);
}

Tokens* Guest::upgrade(Identity* identity)
{
    ParameterList form;
    addFormParameter(form, "persistentGuid", getAccountUuid());
    addFormParameter(form, "email", m_impl->email);
    addFormParameter(form, "password", m_impl->password);
    addFormParameter(form, "birthday", m_impl->birthday);
    addWhenGiven(form, "gender", m_impl->gender);
    addWhenGiven(form, "locale", accountLanguageCode());
    return postForTokens(identity, "guest/upgrade", form);
}

std::string accountLanguageCode()
{
    pf::Locale locale;
    const std::vector<std::string> languages = locale.getPreferedLanguages();
    return languages.empty() ? std::string() : languages.front();
}

} // namespace tmv
