#include "cloud/identity/RegistrationValidator.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"

#include <cstring>

namespace tmv
{

namespace
{

const char EMAIL_CHARACTERS[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'*+-/=?^_`{|}~.@";
const size_t MAX_EMAIL_LENGTH = 256;

} // namespace

bool RegistrationValidator::isEmailValid(const std::string& email)
{
    if (email.empty() || email.size() > MAX_EMAIL_LENGTH)
        return false;
    long atOffset = -1;
    long dotOffset = -1;
    for (size_t i = 0; i < email.size(); ++i)
    {
        const char c = email[i];
        if (c == '\0' || std::strchr(EMAIL_CHARACTERS, c) == nullptr)
        {
            lang::log::log("", __FILE__, "isEmailValid", __LINE__, lang::log::INFO,
                           "Email Validity check: pos - Invalid email char found - %c at %zd", c,
                           static_cast<ssize_t>(i));
            return false;
        }
        if (c == '@')
            atOffset = static_cast<long>(i);
        else if (c == '.')
            dotOffset = static_cast<long>(i);
    }
    if (atOffset < 1 || dotOffset < 0 || atOffset > dotOffset)
    {
        lang::log::log("", __FILE__, "isEmailValid", __LINE__, lang::log::INFO,
                       "Email Validity: dotOffset/atOffset not found or atOffset(%d) > dotOffset-(%d) \n",
                       static_cast<int>(atOffset), static_cast<int>(dotOffset));
        return false;
    }
    return true;
}

int32_t RegistrationValidator::validateEmail(const std::string& email)
{
    if (!isEmailValid(email))
        return EmailRejected;
    net::HttpResponse response;
    try
    {
        IdentityRequest request("sklid/validate/email");
        ParameterList form;
        addFormParameter(form, "email", email);
        request.setBody(FormDataBody(form));
        response = executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *m_identity, request,
                                         Identity::RequireOwnToken);
    }
    catch (const CloudServiceException& e)
    {
        lang::log::log("", __FILE__, "validateEmail", __LINE__, lang::log::INFO, "validateEmail: HTTP Exception - %d \n",
                       e.getCode());
        throw;
    }
    try
    {
        util::JSON answer;
        answer.parse(response.body);
        switch (answer.getInt("code"))
        {
        case 0:
            return EmailAccepted;
        case 3:
            return EmailCode3;
        case 4:
            return EmailCode4;
        case 10:
            return EmailRegistered;
        default:
            return EmailRejected;
        }
    }
    catch (const lang::Exception& e)
    {
        lang::log::log("", __FILE__, "parseJsonData", __LINE__, lang::log::WARNING,
                       "Exception while parsing JSON: %s - error: %s", response.body.c_str(), e.what());
        return EmailRejected;
    }
}

int32_t RegistrationValidator::validatePassword(const std::string& password)
{
    if (password.empty())
        return PasswordEmpty;
    return password.size() < 8 ? PasswordTooShort : PasswordAccepted;
}

} // namespace tmv
