#include "cloud/identity/loginui/ScreenCoordinator.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/identity/loginui/Localization.h"
#include "cloud/identity/loginui/LoginScreenNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace tmv::loginui
{

namespace
{

using platform::loginui::ViewEventListener;

const char TAG[] = "LoginUI";
const float CHECK_DELAY_SECONDS = 2.0f;

std::string text(const char* key, const char* english)
{
    return localizedText(key, english);
}

std::string emailRequired()
{
    return text("norvash_id_validate_email_required", "Please enter your email address");
}
std::string emailInvalid()
{
    return text("norvash_id_validate_email_invalid", "Please enter a valid email address");
}
std::string passwordRequired()
{
    return text("norvash_id_validate_password_required", "Please enter a password");
}
std::string passwordHelp()
{
    return text("norvash_id_password_help_text", "Password must contain at least 8 characters");
}
std::string wrongPassword()
{
    return text("norvash_id_wrong_password", "Wrong password");
}

std::string trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::tm today()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

int currentYear()
{
    return today().tm_year + 1900;
}

std::vector<ScreenCoordinator*>& coordinators()
{
    static std::vector<ScreenCoordinator*> alive;
    return alive;
}

} // namespace

ScreenCoordinator* ScreenCoordinator::onScreen()
{
    const auto& alive = coordinators();
    for (auto it = alive.rbegin(); it != alive.rend(); ++it)
        if ((*it)->shownView() != platform::loginui::LoginViewDriver::NoView)
            return *it;
    return nullptr;
}

ScreenCoordinator::ScreenCoordinator(platform::loginui::LoginViewDriver& driver)
    : m_driver(driver), m_alive(std::make_shared<ScreenCoordinator*>(this))
{
    for (Picker p : {Picker::Day, Picker::Month, Picker::Year})
    {
        m_boxes[p] = "";
        m_boxError[p] = false;
        m_open[p] = false;
        m_row[p] = 0;
    }
    coordinators().push_back(this);
}

ScreenCoordinator::~ScreenCoordinator()
{
    auto& alive = coordinators();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    m_listener = nullptr;
    hideView();
    forgetPassword();
}

void ScreenCoordinator::forgetPassword()
{
    std::fill(m_viewPassword.begin(), m_viewPassword.end(), '\0');
    m_viewPassword.clear();
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
}

void ScreenCoordinator::listen(void (*call)(ViewEventListener&, ScreenCoordinator&))
{
    if (m_listener)
        call(*m_listener, *this);
}

void ScreenCoordinator::showView(int view)
{
    if (view == NoNetworkConnectivity)
    {
        // Shown only as the answer to a press; a check started while typing
        // leaves the form on screen.
        if (!m_signInPressed && !m_forgotPasswordPressed && !m_registerPressed)
            return;
        hideView();
        build(view);
        return;
    }
    if (!platform::loginui::hasScreen(view) || view == 1 || view == 4)
        return;
    hideView();
    build(view);
}

void ScreenCoordinator::hideView()
{
    m_shown = platform::loginui::LoginViewDriver::NoView;
    m_driver.hideView();
}

void ScreenCoordinator::build(int view)
{
    m_email.clear();
    m_password.clear();
    m_emailError = FieldError();
    m_passwordError = FieldError();
    m_passwordTooltip = true;
    m_texts.clear();
    m_images.clear();
    switch (view)
    {
    case SignIn:
        if (!m_viewAddress.empty() || !m_viewPassword.empty())
        {
            m_email = m_viewAddress;
            m_password = m_viewPassword;
        }
        m_forgotPasswordAddress.clear();
        if (m_isEmailError)
        {
            m_emailError.icon = true;
            m_emailError.text = m_errorText;
        }
        if (m_isPasswordError)
        {
            m_passwordError.icon = true;
            m_passwordError.text = m_viewPassword.size() > 7 ? wrongPassword() : passwordHelp();
        }
        break;
    case Register1:
        for (Picker p : {Picker::Day, Picker::Month, Picker::Year})
        {
            m_boxes[p].clear();
            m_boxError[p] = false;
            m_open[p] = false;
        }
        if (m_selectedDay != 0)
            m_boxes[Picker::Day] = "   " + std::to_string(m_selectedDay);
        if (m_selectedMonth >= 1 && m_selectedMonth <= 12)
            m_boxes[Picker::Month] = "   " + monthArray()[m_selectedMonth - 1];
        if (m_selectedYear != 0)
            m_boxes[Picker::Year] = "   " + std::to_string(m_selectedYear);
        break;
    case Register2:
        if (!m_viewAddress.empty() || !m_viewPassword.empty())
        {
            m_email = m_viewAddress;
            m_password = m_viewPassword;
        }
        chooseGender(m_female);
        break;
    case ForgotPassword:
        break;
    case Help1:
    case Help1 + 1:
    case Help3:
        buildInfoPage(view);
        break;
    default:
        buildMessageScreen(view);
        break;
    }
    m_shown = view;
    m_driver.showView(view);
}

void ScreenCoordinator::buildInfoPage(int view)
{
    if (view == Help1)
    {
        m_images["imageView"] = "save_online";
        m_texts["label"] = text("norvash_id_scarvel_help1", "Save scores, stars and achievements online!");
    }
    else if (view == Help1 + 1)
    {
        m_images["imageView"] = "skl_help_sync";
        m_texts["label"] = text("norvash_id_scarvel_help4", "Continue playing on another device!");
    }
    else
    {
        m_images["imageView"] = "powerup_help";
        m_images["nextButton"] = "button_ok";
        m_images["nextButton.highlighted"] = "button_ok_down";
        m_texts["label"] = text("norvash_id_scarvel_help_ios",
                                "Use the same characters and credits on your iPhone, iPod touch and iPad!");
    }
}

void ScreenCoordinator::buildMessageScreen(int view)
{
    const bool hasOkButton = view == ThanksForRegistering || view == RegistrationFailure ||
                             view == PasswordResetEmailSent || view == AccountNotVerified;
    if (hasOkButton)
        m_images["okButton.highlighted"] = "button_ok_down";
    switch (view)
    {
    case AccountNotVerified:
        m_texts["mainLabel"] =
            text("norvash_id_account_not_confirmed_title", "YOU HAVE NOT VERIFIED YOUR ACCOUNT YET!");
        m_texts["verificationEmailSent"] =
            text("norvash_id_verification_mail_resent", "A verification email has been re-sent to:");
        m_texts["PleaseActivateLabel"] =
            text("norvash_id_account_not_confirmed_message",
                 "Please activate your account by clicking the verification link in the email from Norvash.");
        m_texts["verificationEmail"] = m_viewAddress;
        break;
    case ThanksForRegistering:
        m_texts["ThanksForRegisteringLabel"] = text("norvash_id_sign_up_success_title", "THANKS FOR REGISTERING!");
        m_texts["emailSentLabel"] =
            text("norvash_id_verification_mail_sent", "A verification email has been sent to:");
        m_texts["pleaseActivateLabel"] = text("norvash_id_sign_up_success_message",
                                              "Please activate your account by clicking the verification link in "
                                              "the email from Norvash within 48 hours.");
        m_texts["registrationEmail"] = m_viewAddress;
        break;
    case PasswordResetEmailSent:
        m_texts["mainLabel"] = text("norvash_id_reset_password_sent_title", "EMAIL HAS BEEN SENT!");
        m_texts["infoLabel"] =
            text("norvash_id_reset_password_message", "Please check your email for password reset information.");
        break;
    case RegistrationFailure:
        m_texts["mainLabel"] = text("norvash_id_message_cannot_create_account_title", "SORRY!");
        m_texts["cannotRegisterLabel"] =
            text("norvash_id_message_cannot_create_account", "We could not create your account.");
        break;
    default:
        break;
    }
}

void ScreenCoordinator::showError(int field, int reason)
{
    m_driver.showError(field, reason);
    if (field == 15 || field == 16 || field == 18)
    {
        lang::log::log(TAG, __FILE__, "showEmailError", __LINE__, lang::log::DEBUG, "showEmailError: %d", reason);
        m_errorText = reason == 2   ? text("norvash_id_email_taken", "This email address has already been registered")
                      : reason == 3 ? text("norvash_id_wrong_email", "Email address not found")
                                    : emailInvalid();
        if (m_shown == SignIn)
        {
            m_isEmailError = true;
            setEmailError(m_errorText, m_signInPressed);
            if (m_signInPressed)
            {
                cancelTimer(true);
                cancelTimer(false);
                m_signInPressed = false;
            }
        }
        else if (m_shown == ForgotPassword)
        {
            setEmailError(m_errorText, m_forgotPasswordPressed);
            if (m_forgotPasswordPressed)
            {
                cancelTimer(true);
                m_forgotPasswordPressed = false;
                m_email = m_forgotPasswordAddress;
            }
        }
        else if (m_shown == Register2)
        {
            setEmailError(m_errorText, m_registerPressed);
            if (m_registerPressed)
            {
                cancelTimer(true);
                cancelTimer(false);
                m_registerPressed = false;
            }
        }
    }
    else if (field == 12 || field == 13)
    {
        m_boxError[Picker::Day] = true;
        m_boxError[Picker::Month] = true;
    }
    else if (field == 17 || field == 19)
    {
        if (m_shown == SignIn)
        {
            m_isPasswordError = true;
            setPasswordError(m_signInPressed ? wrongPassword() : passwordHelp(), m_signInPressed);
            m_signInPressed = false;
        }
        else if (m_shown == Register2)
        {
            m_passwordTooltip = false;
            m_passwordError.icon = true;
            if (m_registerPressed)
            {
                m_passwordError.box = true;
                m_registerPressed = false;
            }
            else
                m_passwordError.text = passwordHelp();
        }
    }
}

void ScreenCoordinator::setEmailError(const std::string& message, bool full)
{
    m_emailError.icon = true;
    m_emailError.text = message;
    if (full)
    {
        m_emailError.popup = true;
        m_emailError.box = true;
    }
}

void ScreenCoordinator::setPasswordError(const std::string& message, bool full)
{
    m_passwordError.icon = true;
    m_passwordError.text = message;
    if (full)
    {
        m_passwordError.popup = true;
        m_passwordError.box = true;
    }
}

void ScreenCoordinator::clearEmailErrors()
{
    if (m_shown != SignIn && m_shown != ForgotPassword && m_shown != Register2)
        return;
    m_signInPressed = m_forgotPasswordPressed = m_registerPressed = false;
    if (m_shown == SignIn)
        m_isEmailError = false;
    m_emailError = FieldError();
}

void ScreenCoordinator::clearPasswordErrors()
{
    if (m_shown == SignIn)
    {
        m_signInPressed = false;
        m_isPasswordError = false;
    }
    else if (m_shown == Register2)
    {
        m_registerPressed = false;
        m_passwordTooltip = true;
    }
    else
        return;
    m_passwordError = FieldError();
}

void ScreenCoordinator::typeEmail(const std::string& typed)
{
    m_email = typed;
    clearEmailErrors();
    cancelTimer(true);
    m_viewAddress = typed;
    startTimer(true);
}

void ScreenCoordinator::typePassword(const std::string& typed)
{
    m_password = typed;
    clearPasswordErrors();
    cancelTimer(false);
    m_viewPassword = typed;
    startTimer(false);
}

void ScreenCoordinator::startTimer(bool email)
{
    unsigned& number = email ? m_emailTimer : m_passwordTimer;
    (email ? m_emailTimerPending : m_passwordTimerPending) = true;
    const unsigned current = ++number;
    std::weak_ptr<ScreenCoordinator*> alive = m_alive;
    lang::event::postDelay(CHECK_DELAY_SECONDS, lang::event::EXECUTE,
                               [alive, email, current]
                               {
                                   auto self = alive.lock();
                                   if (!self)
                                       return;
                                   ScreenCoordinator& c = **self;
                                   const bool pending = email ? c.m_emailTimerPending : c.m_passwordTimerPending;
                                   if (pending && current == (email ? c.m_emailTimer : c.m_passwordTimer))
                                       c.fire(email);
                               });
}

void ScreenCoordinator::cancelTimer(bool email)
{
    (email ? m_emailTimerPending : m_passwordTimerPending) = false;
}

void ScreenCoordinator::fire(bool email)
{
    cancelTimer(email);
    if (email && !m_viewAddress.empty())
        listen([](ViewEventListener& l, ScreenCoordinator& c) { l.isEmailMatchSpecification(c.m_viewAddress); });
    else if (!email && !m_viewPassword.empty())
        listen([](ViewEventListener& l, ScreenCoordinator& c) { l.isPasswordMatchSpecification(c.m_viewPassword); });
}

void ScreenCoordinator::pressSignIn()
{
    m_signInPressed = true;
    if (m_shown != SignIn)
        return;
    if (m_email.empty())
    {
        m_isEmailError = true;
        setEmailError(emailRequired(), true);
        return;
    }
    if (m_password.empty())
    {
        m_isPasswordError = true;
        setPasswordError(passwordRequired(), true);
        return;
    }
    m_viewAddress = m_email;
    m_viewPassword = m_password;
    listen([](ViewEventListener& l, ScreenCoordinator& c) { l.handleLogin(c.m_viewAddress, c.m_viewPassword); });
}

void ScreenCoordinator::pressRegister()
{
    m_registerPressed = true;
    if (m_shown != Register2)
        return;
    m_viewAddress = m_email;
    m_viewPassword = m_password;
    if (m_viewAddress.empty())
    {
        setEmailError(emailRequired(), true);
        return;
    }
    if (m_viewPassword.size() >= 8)
    {
        listen(
            [](ViewEventListener& l, ScreenCoordinator& c)
            {
                l.handleRegister(c.m_viewAddress, c.m_viewPassword, c.m_selectedDay, c.m_selectedMonth,
                                 c.m_selectedYear, c.m_female ? "female" : "male");
            });
        return;
    }
    m_passwordTooltip = false;
    const bool standingEmailError = m_emailError.icon;
    setPasswordError(m_viewPassword.empty() ? passwordRequired() : passwordHelp(), true);
    if (m_viewPassword.empty() && standingEmailError)
        m_emailError.box = true;
}

void ScreenCoordinator::pressRequestNewPassword()
{
    m_viewAddress.clear();
    m_forgotPasswordPressed = true;
    if (m_shown != ForgotPassword)
        return;
    if (m_email.empty())
    {
        setEmailError(emailRequired(), true);
        return;
    }
    if (trimmed(m_email).empty() || m_emailError.icon)
    {
        setEmailError(emailInvalid(), true);
        return;
    }
    m_forgotPasswordAddress = m_email;
    listen([](ViewEventListener& l, ScreenCoordinator& c) { l.handleRequestNewPassword(c.m_forgotPasswordAddress); });
}

void ScreenCoordinator::rememberDate()
{
    const std::string& day = m_boxes[Picker::Day];
    const std::string month = trimmed(m_boxes[Picker::Month]);
    const std::string& year = m_boxes[Picker::Year];
    m_selectedDay = day.empty() ? 0 : std::atoi(day.c_str());
    if (month.empty())
        m_selectedMonth = 0;
    else
    {
        const std::vector<std::string> months = monthArray();
        auto found = std::find(months.begin(), months.end(), month);
        if (found != months.end())
            m_selectedMonth = static_cast<int>(found - months.begin()) + 1;
    }
    m_selectedYear = year.empty() ? 0 : std::atoi(year.c_str());
}

void ScreenCoordinator::pressContinue()
{
    if (m_shown != Register1)
        return;
    bool anyEmpty = false;
    for (Picker p : {Picker::Day, Picker::Month, Picker::Year})
    {
        m_boxError[p] = m_boxes[p].empty();
        anyEmpty = anyEmpty || m_boxes[p].empty();
    }
    const bool pickersClosed = !m_open[Picker::Day] && !m_open[Picker::Month] && !m_open[Picker::Year];
    if (!anyEmpty && pickersClosed)
    {
        rememberDate();
        listen([](ViewEventListener& l, ScreenCoordinator& c)
               { l.handleRegister("", "", c.m_selectedDay, c.m_selectedMonth, c.m_selectedYear, ""); });
        return;
    }
    for (Picker p : {Picker::Day, Picker::Month, Picker::Year})
        m_open[p] = false;
}

void ScreenCoordinator::chooseGender(bool female)
{
    m_female = female;
    m_images["gender_female_button"] = female ? "plindle_gender_button_on" : "plindle_gender_button_off";
    m_images["gender_male_button"] = female ? "plindle_gender_button_off" : "plindle_gender_button_on";
}

void ScreenCoordinator::pressTopLeft()
{
    if (m_shown == Register1)
        rememberDate();
    listen([](ViewEventListener& l, ScreenCoordinator&) { l.handleAction(0); });
}

void ScreenCoordinator::pressTopRight()
{
    listen([](ViewEventListener& l, ScreenCoordinator&) { l.handleAction(1); });
}

void ScreenCoordinator::pressBottomRight()
{
    listen([](ViewEventListener& l, ScreenCoordinator&) { l.handleAction(2); });
}

void ScreenCoordinator::tapRegisterLink()
{
    listen([](ViewEventListener& l, ScreenCoordinator&) { l.handleAction(3); });
}

void ScreenCoordinator::tapForgotPasswordLink()
{
    listen([](ViewEventListener& l, ScreenCoordinator&) { l.handleAction(6); });
}

std::vector<std::string> ScreenCoordinator::pickerEntries(Picker picker) const
{
    std::vector<std::string> entries;
    if (picker == Picker::Month)
        return monthArray();
    if (picker == Picker::Day)
        for (int day = 1; day <= 31; ++day)
            entries.push_back(std::to_string(day));
    else
        for (int year = 1900; year <= currentYear(); ++year)
            entries.push_back(std::to_string(year));
    return entries;
}

void ScreenCoordinator::tapDateBox(Picker picker)
{
    if (m_shown != Register1)
        return;
    for (Picker other : {Picker::Day, Picker::Month, Picker::Year})
        if (other != picker)
            m_open[other] = false;
    const std::vector<std::string> entries = pickerEntries(picker);
    if (m_open[picker])
    {
        const int row = std::clamp(m_row[picker], 0, static_cast<int>(entries.size()) - 1);
        m_boxes[picker] = "   " + entries[row];
        m_open[picker] = false;
        return;
    }
    const std::string& box = m_boxes[picker];
    const std::tm now = today();
    int row = 0;
    if (box.empty())
        row = picker == Picker::Day ? now.tm_mday - 1 : picker == Picker::Month ? now.tm_mon : now.tm_year;
    else if (picker == Picker::Month)
    {
        auto found = std::find(entries.begin(), entries.end(), trimmed(box));
        row = found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
    }
    else
        row = std::atoi(box.c_str()) - (picker == Picker::Day ? 1 : 1900);
    m_row[picker] = std::clamp(row, 0, static_cast<int>(entries.size()) - 1);
    m_open[picker] = true;
}

void ScreenCoordinator::turnPicker(Picker picker, int row)
{
    if (!m_open[picker])
        return;
    const std::vector<std::string> entries = pickerEntries(picker);
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    m_row[picker] = row;
    m_boxes[picker] = "   " + entries[row];
}

void ScreenCoordinator::tapBackground()
{
    for (Picker p : {Picker::Day, Picker::Month, Picker::Year})
        m_open[p] = false;
}

} // namespace tmv::loginui
