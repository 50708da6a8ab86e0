#include "cloud/identity/HalveryLoginUI.h"

#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/identity/AccountProviders.h"
#include "cloud/identity/RegistrationValidator.h"
#include "cloud/identity/internal/HalveryIdentityImpl.h"
#include "cloud/identity/loginui/Dates.h"
#include "cloud/identity/loginui/Localization.h"

#include <ctime>

namespace tmv
{

namespace
{

const char TAG[] = "LoginUI";
const char SOURCE[] = "identity/HalveryLoginUI";

bool g_registrationAllowed = true;

const char* viewName(int32_t view)
{
    static const char* const names[] = {"SignIn",
                                        nullptr,
                                        "Register1",
                                        "Register2",
                                        nullptr,
                                        "ThanksForRegistering",
                                        "RegistrationFailure",
                                        "ForgotPassword",
                                        "PasswordResetEmailSent",
                                        "Help1",
                                        "Help2",
                                        "Help3",
                                        nullptr,
                                        "NoNetworkConnectivity",
                                        "AccountNotVerified"};
    if (view < 0 || view >= static_cast<int32_t>(sizeof(names) / sizeof(names[0])))
        return nullptr;
    return names[view];
}

void logEvent(const std::string& type, const std::string& message)
{
    lang::analytics::log("IDEvent", {{"Type", type}, {"Message", message}});
}

void logFailure(const char* function, const char* what, const CloudServiceException& e)
{
    lang::log::log(TAG, SOURCE, function, __LINE__, lang::log::ERROR, "%s failed: %d %s", what, e.getCode(), e.what());
}

} // namespace

bool HalveryLoginUI::registrationAllowed()
{
    return g_registrationAllowed;
}

void HalveryLoginUI::setRegistrationAllowed(bool allowed)
{
    g_registrationAllowed = allowed;
}

bool HalveryLoginUI::isValidDate(int day, int month, int year)
{
    return loginui::isExistingDate(day, month, year);
}

bool HalveryLoginUI::isUnderAge(int day, int month, int year, int todayDay, int todayMonth, int todayYear)
{
    const int adult = year + 13;
    if (todayYear != adult)
        return todayYear < adult;
    return todayMonth < month || (todayMonth == month && todayDay < day);
}

HalveryLoginUI::HalveryLoginUI(HalveryIdentity::Impl* identity, const TokensHandler& onTokens,
                               const CancelHandler& onCancel, int32_t startView)
    : m_onTokens(onTokens), m_onCancel(onCancel), m_identity(identity),
      m_mainView(startView == Register ? Register1 : startView), m_currentView(m_mainView),
      m_alive(std::make_shared<HalveryLoginUI*>(this))
{
    m_provider = std::make_unique<LoginUIProvider>(this);
}

HalveryLoginUI::~HalveryLoginUI()
{
    m_alive.reset();
    m_provider.reset();
}

void HalveryLoginUI::logViewEvent(int32_t view)
{
    if (const char* name = viewName(view))
        logEvent("ShowView", name);
}

void HalveryLoginUI::switchToView(int32_t view)
{
    if (view == ConnectingToNetwork)
    {
        m_provider->showView(view);
        return;
    }
    if (view == Register)
        view = Register1;
    m_currentView = view;
    if (view == SignIn || view == Register1)
        m_mainView = view;
    if (!g_registrationAllowed && view == Register1)
        m_currentView = view = RegistrationFailure;
    logViewEvent(view);
    m_provider->showView(m_currentView);
}

void HalveryLoginUI::showView(int32_t view)
{
    if (view == ConnectingToNetwork)
    {
        m_provider->showView(view);
        return;
    }
    m_currentView = view;
    switchToView(view);
}

void HalveryLoginUI::handleAction(int action)
{
    switch (action)
    {
    case 0: // top left
        switch (m_currentView)
        {
        case SignIn:
        case Register:
        case Register1:
        case NoScreen:
            showView(Help1);
            break;
        case Register2:
        case RegistrationFailure:
            showView(Register1);
            break;
        case ForgotPassword:
        case NoNetworkConnectivity:
            showView(m_mainView);
            break;
        default:
            break;
        }
        break;
    case 1: // close
        cancel();
        break;
    case 2: // confirm
        switch (m_currentView)
        {
        case ThanksForRegistering:
            success();
            break;
        case RegistrationFailure:
            cancel();
            break;
        case Help1:
            showView(Help2);
            break;
        case Help2:
            showView(Help3);
            break;
        case ForgotPassword:
        case PasswordResetEmailSent:
        case Help3:
        case NoNetworkConnectivity:
        case AccountNotVerified:
            showView(m_mainView);
            break;
        default:
            break;
        }
        break;
    case 3:
        showView(Register1);
        break;
    case 6:
        showView(ForgotPassword);
        break;
    default:
        break;
    }
}

void HalveryLoginUI::back()
{
    switch (m_currentView)
    {
    case SignIn:
    case Register:
    case Register1:
    case NoScreen:
        cancel();
        break;
    case Register2:
    case ForgotPassword:
    case NoNetworkConnectivity:
        handleAction(0);
        break;
    case ThanksForRegistering:
    case RegistrationFailure:
    case PasswordResetEmailSent:
    case AccountNotVerified:
        handleAction(2);
        break;
    case Help1:
    case Help2:
    case Help3:
        showView(m_mainView);
        break;
    default:
        break;
    }
}

void HalveryLoginUI::close()
{
    cancel();
}

void HalveryLoginUI::markBirthDate(int day, int month, int year)
{
    if (year <= 0)
        m_provider->showError(BirthYearField, InvalidInput);
    if (day <= 0)
        m_provider->showError(BirthDayField, InvalidInput);
    if (month <= 0)
        m_provider->showError(BirthMonthField, InvalidInput);
    if (day >= 1 && month >= 1 && year >= 1)
    {
        m_provider->showError(BirthDayField, InvalidInput);
        m_provider->showError(BirthMonthField, InvalidInput);
    }
}

void HalveryLoginUI::setBirthDay(int day, int month, int year)
{
    m_currentView = Register1;
    if (!isValidDate(day, month, year))
    {
        markBirthDate(day, month, year);
        return;
    }
    if (!g_registrationAllowed)
    {
        showView(RegistrationFailure);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    if (isUnderAge(day, month, year, today.tm_mday, today.tm_mon + 1, today.tm_year + 1900))
    {
        g_registrationAllowed = false;
        showView(RegistrationFailure);
        return;
    }
    logEvent("UserAction", "setBirthDay");
    showView(Register2);
}

void HalveryLoginUI::runRequest(std::function<std::function<void(HalveryLoginUI&)>(HalveryIdentity::Impl&)> body)
{
    std::weak_ptr<HalveryLoginUI*> alive = m_alive;
    m_identity->runOnWorker(
        [body = std::move(body), alive](HalveryIdentity::Impl& identity)
        {
            std::function<void(HalveryLoginUI&)> then;
            try
            {
                then = body(identity);
            }
            catch (const std::exception& e)
            {
                // An answer that cannot be read: shown as a failed network request.
                lang::log::log(TAG, SOURCE, "runRequest", __LINE__, lang::log::ERROR, "Request failed: %s", e.what());
                then = [](HalveryLoginUI& ui) { ui.onNetworkError(); };
            }
            identity.postToMain(
                [alive, then](HalveryIdentity::Impl&)
                {
                    if (auto controller = alive.lock())
                        then(**controller);
                });
        });
}

void HalveryLoginUI::handleRegister(const std::string& email, const std::string& password, int day, int month,
                                    int year, const std::string& gender)
{
    if (m_currentView == Register1)
    {
        setBirthDay(day, month, year);
        return;
    }
    const std::string birthday = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    logEvent("UserAction", gender == "female" ? "selectGenderFemale" : "selectGenderMale");
    showView(ConnectingToNetwork);
    const std::string locale = loginui::localizationLanguageCode();
    runRequest(
        [email, password, birthday, gender, locale](HalveryIdentity::Impl& identity) -> std::function<void(HalveryLoginUI&)>
        {
            try
            {
                const UserProfile profile = identity.copyUserProfile();
                std::unique_ptr<Tokens> tokens;
                if (!profile.getAccountId().empty() && profile.getAttribute("email").empty())
                    tokens.reset(Guest(email, password, birthday, gender).upgrade(&identity));
                else
                    tokens.reset(Email(email, password, birthday, gender, locale).registerAccount(identity.getIdentityLevel1()));
                const Tokens result = *tokens;
                return [result](HalveryLoginUI& ui)
                {
                    ui.m_tokens = result;
                    ui.showView(ThanksForRegistering);
                };
            }
            catch (const CloudServiceException& e)
            {
                logFailure("handleRegister", "Login", e);
                const int code = e.getCode();
                return [code](HalveryLoginUI& ui) { ui.onRegisterFailure(code); };
            }
        });
}

void HalveryLoginUI::onRegisterFailure(int code)
{
    lang::log::log(TAG, SOURCE, "onRegisterFailure", __LINE__, lang::log::WARNING, "onRegisterFailure");
    switch (code)
    {
    case 400:
        showView(Register2);
        m_provider->showError(RegisterEmailField, InvalidEmail);
        break;
    case 412:
        showView(Register2);
        m_provider->showError(RegisterEmailField, EmailAlreadyRegistered);
        break;
    case 451:
        g_registrationAllowed = false;
        showView(RegistrationFailure);
        break;
    case -1:
        showView(NoNetworkConnectivity);
        break;
    default:
        showView(RegistrationFailure);
        break;
    }
}

void HalveryLoginUI::handleLogin(const std::string& email, const std::string& password)
{
    showView(ConnectingToNetwork);
    runRequest(
        [email, password](HalveryIdentity::Impl& identity) -> std::function<void(HalveryLoginUI&)>
        {
            try
            {
                std::unique_ptr<Tokens> tokens(Email(email, password).login(identity.getIdentityLevel1()));
                const Tokens result = *tokens;
                return [result](HalveryLoginUI& ui)
                {
                    ui.m_tokens = result;
                    ui.m_provider->hideView();
                    ui.m_provider->coordinator().forgetPassword();
                    if (ui.m_onTokens)
                        ui.m_onTokens(new Tokens(result));
                };
            }
            catch (const CloudServiceException& e)
            {
                logFailure("handleLogin", "Login", e);
                const int code = e.getCode();
                return [code](HalveryLoginUI& ui) { ui.onLoginFailure(code); };
            }
        });
}

void HalveryLoginUI::onLoginFailure(int code)
{
    switch (code)
    {
    case -1:
        showView(NoNetworkConnectivity);
        break;
    case 404:
        showView(SignIn);
        m_provider->showError(SignInEmailField, EmailNotFound);
        break;
    case 412:
        showView(AccountNotVerified);
        break;
    default:
        showView(m_mainView);
        m_provider->showError(SignInPasswordField, WrongPassword);
        break;
    }
}

void HalveryLoginUI::handleRequestNewPassword(const std::string& email)
{
    showView(ConnectingToNetwork);
    const std::string locale = loginui::localizationLanguageCode();
    runRequest(
        [email, locale](HalveryIdentity::Impl& identity) -> std::function<void(HalveryLoginUI&)>
        {
            try
            {
                const bool notFound = PasswordReset(identity.getIdentityLevel1()).resetPassword(email, locale);
                return [notFound](HalveryLoginUI& ui) { ui.onPasswordResetAnswered(notFound); };
            }
            catch (const CloudServiceException& e)
            {
                logFailure("handleRequestNewPassword", "Password reset", e);
                if (e.getCode() == -1)
                    return [](HalveryLoginUI& ui) { ui.onNetworkError(); };
                return [](HalveryLoginUI& ui) { ui.onPasswordResetAnswered(true); };
            }
        });
}

void HalveryLoginUI::onPasswordResetAnswered(bool notFound)
{
    if (!notFound)
    {
        showView(PasswordResetEmailSent);
        return;
    }
    showView(ForgotPassword);
    m_provider->showError(ResetEmailField, InvalidEmail);
}

void HalveryLoginUI::isEmailMatchSpecification(const std::string& email)
{
    runRequest(
        [email](HalveryIdentity::Impl& identity) -> std::function<void(HalveryLoginUI&)>
        {
            const int32_t result = RegistrationValidator(identity.getIdentityLevel1()).validateEmail(email);
            return [result](HalveryLoginUI& ui) { ui.onEmailValidated(result); };
        });
}

void HalveryLoginUI::onEmailValidated(int32_t result)
{
    bool passed = result == RegistrationValidator::EmailAccepted;
    switch (m_currentView)
    {
    case SignIn:
        passed = passed || result == RegistrationValidator::EmailRegistered;
        if (result == RegistrationValidator::EmailRejected)
            m_provider->showError(SignInEmailField, InvalidEmail);
        else if (result != RegistrationValidator::EmailRegistered)
            m_provider->showError(SignInEmailField, EmailNotFound);
        break;
    case Register2:
        if (result == RegistrationValidator::EmailRegistered)
            m_provider->showError(RegisterEmailField, EmailAlreadyRegistered);
        else if (result != RegistrationValidator::EmailAccepted)
            m_provider->showError(RegisterEmailField, InvalidEmail);
        break;
    case ForgotPassword:
        passed = passed || result == RegistrationValidator::EmailRegistered;
        if (result != RegistrationValidator::EmailRegistered)
            m_provider->showError(ResetEmailField, InvalidEmail);
        break;
    default:
        break;
    }
    m_provider->setEmailValid(passed);
}

void HalveryLoginUI::isPasswordMatchSpecification(const std::string& password)
{
    const int32_t result = RegistrationValidator::validatePassword(password);
    if (result == RegistrationValidator::PasswordAccepted)
    {
        m_provider->setPasswordValid(true);
        return;
    }
    int32_t reason = result == RegistrationValidator::PasswordTooShort ? PasswordTooShort
                     : result == RegistrationValidator::PasswordEmpty  ? PasswordMissing
                                                                       : InvalidInput;
    int32_t field = OtherPasswordField;
    if (m_currentView == SignIn)
    {
        field = SignInPasswordField;
        if (reason == PasswordTooShort)
            reason = WrongPassword;
    }
    else if (m_currentView == Register2)
        field = RegisterPasswordField;
    m_provider->showError(field, reason);
    m_provider->setPasswordValid(false);
}

void HalveryLoginUI::success()
{
    lang::analytics::log("Identity: hide view", {});
    m_provider->hideView();
    m_provider->coordinator().forgetPassword();
    if (!m_tokens)
        return;
    std::weak_ptr<HalveryLoginUI*> alive = m_alive;
    const Tokens tokens = *m_tokens;
    m_identity->postToMain(
        [alive, tokens](HalveryIdentity::Impl&)
        {
            if (auto controller = alive.lock(); controller && (*controller)->m_onTokens)
                (*controller)->m_onTokens(new Tokens(tokens));
        });
}

void HalveryLoginUI::cancel()
{
    lang::analytics::log("Identity: Hide view", {});
    m_provider->hideView();
    m_provider->coordinator().forgetPassword();
    CancelHandler onCancel = m_onCancel;
    if (onCancel)
        m_identity->postToMain([onCancel](HalveryIdentity::Impl&) { onCancel(); });
}

void HalveryLoginUI::onNetworkError()
{
    lang::log::log(TAG, SOURCE, "onNetworkError", __LINE__, lang::log::ERROR, "onNetworkError");
    showView(NoNetworkConnectivity);
}

} // namespace tmv
