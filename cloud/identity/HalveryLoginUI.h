#pragma once

// The controller of the account screens: which screen is shown, the checks
// of the date of birth, e-mail address and password, the sign-in,
// registration and password-reset requests on workers, and the hand-over of
// the account's tokens or of the cancellation. It draws nothing; its
// provider drives the view layer, whose screens report back through the
// listener operations. Everything but the workers runs on the main thread.
//
// Passwords live only in the copies a worker holds for its request; they
// are never logged. The date of birth and gender go to the registration
// request only.

#include "cloud/core/identity/Identity.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/LoginUIProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tmv
{

class HalveryLoginUI : public HalveryViewEventListener
{
public:
    enum View : int32_t
    {
        SignIn = 0,
        Register = 1,
        Register1 = 2,
        Register2 = 3,
        NoScreen = 4,
        ThanksForRegistering = 5,
        RegistrationFailure = 6,
        ForgotPassword = 7,
        PasswordResetEmailSent = 8,
        Help1 = 9,
        Help2 = 10,
        Help3 = 11,
        ConnectingToNetwork = 12,
        NoNetworkConnectivity = 13,
        AccountNotVerified = 14,
    };
    enum Field : int32_t
    {
        BirthDayField = 12,
        BirthMonthField = 13,
        BirthYearField = 14,
        ResetEmailField = 15,
        RegisterEmailField = 16,
        RegisterPasswordField = 17,
        SignInEmailField = 18,
        SignInPasswordField = 19,
        OtherPasswordField = 23,
    };
    enum Reason : int32_t
    {
        InvalidEmail = 1,
        EmailAlreadyRegistered = 2,
        EmailNotFound = 3,
        PasswordTooShort = 4,
        PasswordMissing = 5,
        WrongPassword = 6,
        InvalidInput = 7,
    };

    // The receiver of the tokens owns and deletes them.
    using TokensHandler = std::function<void(Tokens*)>;
    using CancelHandler = std::function<void()>;

    HalveryLoginUI(HalveryIdentity::Impl* identity, const TokensHandler& onTokens, const CancelHandler& onCancel,
                   int32_t startView);
    virtual ~HalveryLoginUI();
    HalveryLoginUI(const HalveryLoginUI&) = delete;
    HalveryLoginUI& operator=(const HalveryLoginUI&) = delete;

    // What the screens report.
    void handleAction(int action) override;
    void handleLogin(const std::string& email, const std::string& password) override;
    void setBirthDay(int day, int month, int year) override;
    void handleRegister(const std::string& email, const std::string& password, int day, int month, int year,
                        const std::string& gender) override;
    void handleRequestNewPassword(const std::string& email) override;
    void isPasswordMatchSpecification(const std::string& password) override;
    void isEmailMatchSpecification(const std::string& email) override;
    void close() override;

    // Shows a screen; the busy screen (12) is shown without becoming current.
    virtual void showView(int32_t view);
    virtual void cancel();
    // A platform back key.
    virtual void back();

    void switchToView(int32_t view);
    static void logViewEvent(int32_t view);

    int32_t currentView() const { return m_currentView; }
    int32_t mainView() const { return m_mainView; }
    LoginUIProvider& provider() { return *m_provider; }

    // Process-wide: cleared by an under-age date of birth or a registration
    // the service refuses with 451, and never set again while the process runs.
    static bool registrationAllowed();
    static void setRegistrationAllowed(bool allowed);

    // A date of birth that exists in the calendar.
    static bool isValidDate(int day, int month, int year);
    // Under 13 on the given date (a 13th birthday that day is old enough).
    static bool isUnderAge(int day, int month, int year, int todayDay, int todayMonth, int todayYear);

private:
    void success();
    void onNetworkError();
    void onRegisterFailure(int code);
    void onLoginFailure(int code);
    void onEmailValidated(int32_t result);
    void onPasswordResetAnswered(bool notFound);
    // Runs `body` on a worker; `then` runs later on the main thread unless
    // this controller or its identity is gone by then.
    void runRequest(std::function<std::function<void(HalveryLoginUI&)>(HalveryIdentity::Impl&)> body);
    void markBirthDate(int day, int month, int year);

    TokensHandler m_onTokens;
    CancelHandler m_onCancel;
    std::unique_ptr<LoginUIProvider> m_provider;
    HalveryIdentity::Impl* m_identity; // not owned
    int32_t m_mainView;
    int32_t m_currentView;
    std::optional<Tokens> m_tokens; // the last successful sign-in or registration
    std::shared_ptr<HalveryLoginUI*> m_alive; // posted results hold it weakly
};

} // namespace tmv
