/*
 * Plays the login, registration and password reset flows from the player's input down to the
 * requests and back. The screens are opened through HalveryIdentity::loginWithUI, the fake cloud
 * answers from scripts set per route, and outcomes are read from the shown view, the field marks,
 * the two callbacks, the analytics events and the log. Input goes in either as direct listener
 * calls, which skip the forms' own checks, or through the ScreenCoordinator, which applies them.
 * Requests run on workers whose results arrive only while the cloud is updated, so tests pump
 * until a condition holds. The permission to register and the selected language belong to the
 * whole process and are put back after tests that change them.
 */
#include "IdentityTestSupport.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/identity/HalveryLoginUI.h"
#include "cloud/identity/RegistrationValidator.h"
#include "cloud/identity/internal/HalveryIdentityImpl.h"
#include "cloud/identity/loginui/Localization.h"
#include "platform/views/BundleResources.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

namespace
{

using cloudtest::pumpUntil;
using platform::loginui::FieldMark;
using platform::loginui::LoginViewDriver;
using Marks = std::vector<FieldMark>;
using View = tmv::HalveryLoginUI;

// The refresh token is the value that must turn up in the registry after a sign-in.
const char TOKENS[] = R"({"accessToken":"acc-ui","refreshToken":"ref-ui","expiresIn":3600})";
// Long enough to pass the eight character rule, and distinctive enough that searching the whole
// log for it proves it was not written there.
const char PASSWORD[] = "s3cret-Pa55";

// Listens from construction to destruction, so events are collected for exactly as long as the
// object lives.
class AnalyticsCapture : public lang::analytics::Listener
{
public:
    AnalyticsCapture() { lang::analytics::addListener(this); }
    ~AnalyticsCapture() override { lang::analytics::removeListener(this); }
    void onEvent(const lang::analytics::Event& event) override { events.push_back(event); }
    // The "Message" of every "IDEvent" of the given type.
    std::vector<std::string> messages(const std::string& type) const
    {
        std::vector<std::string> result;
        // The name is compared first because at() throws on a missing key, and events of other
        // names need not have a "Type".
        for (const auto& e : events)
            if (e.name == "IDEvent" && e.parameters.at("Type") == type)
                result.push_back(e.parameters.at("Message"));
        return result;
    }
    std::vector<lang::analytics::Event> events;
};

// The local calendar date; tm_mon counts from 0 and tm_year from 1900, which the callers correct.
std::tm today()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// Holds a live identity, and captures whatever it logs or reports while a test plays the user.
class LoginUITest : public identitytest::IdentityFixture
{
protected:
    // The permission is static, and some tests here leave it switched off; without this, an
    // earlier test could block registration in a later one.
    LoginUITest() { View::setRegistrationAllowed(true); }
    ~LoginUITest() override
    {
        View::setRegistrationAllowed(true);
        // A worker still holding the identity keeps its screens on show; its last reference goes in an update.
        identity.reset();
        // The order matters: the workers must have finished before the update below, or a result
        // posted afterwards would stay in the queue, along with the reference it holds to the
        // identity.
        EXPECT_TRUE(tmv::HalveryIdentity::waitForWorkers(20000));
        tmv::Cloud::update(0.0f);
    }

    // Opens the screens through the identity service; the scripted player
    // then acts through the live view driver.
    void open(int32_t loginView)
    {
        // Both callbacks write into this fixture, which is why the destructor drains workers and
        // posts while the counters still exist.
        identity->loginWithUI(
            loginView, [this] { ++successes; },
            [this](int32_t code, const std::string& message) { failures.emplace_back(code, message); });
        // Driver and listener are fetched after each opening, since a test may open the screens
        // more than once.
        driver = LoginViewDriver::current();
        ASSERT_NE(driver, nullptr);
        screens = driver->listener();
    }
    bool waitForView(int view)
    {
        return pumpUntil([this, view] { return driver->shownView() == view; });
    }
    // The listener that loginWithUI installs is the HalveryLoginUI itself, so the cast holds, but
    // only after open() has set screens.
    View& controller() { return *static_cast<View*>(screens); }
    // The forms as the player sees them, with their typing delay, pickers and local checks for
    // empty or short input.
    tmv::loginui::ScreenCoordinator& player() { return controller().provider().coordinator(); }
    // Pumps the given seconds of cloud time in steps.
    void pumpSeconds(float seconds, float step = 0.1f)
    {
        // The small margin absorbs rounding: fifteen steps of 0.1 may add up to slightly less than
        // 1.5, and without it a sixteenth update would run and shift the timing tests.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            tmv::Cloud::update(step);
    }
    // Waits (in wall time) for workers' posts without advancing cloud time.
    void settle(int ms = 200)
    {
        // The condition is nothing but the clock, so the pumping goes on for the whole span
        // whatever arrives. It gives an unwanted request time to show up before a test counts
        // none.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    // Both captures are declared before the identity, so they see what its construction reports
    // and outlive it.
    AnalyticsCapture analytics;
    cloudtest::LogCapture logs;
    // The base fixture has already set up the cloud's routes when this runs.
    std::unique_ptr<tmv::HalveryIdentity> identity = makeIdentity();
    LoginViewDriver* driver = nullptr;
    platform::loginui::ViewEventListener* screens = nullptr;
    int successes = 0;
    std::vector<std::pair<int32_t, std::string>> failures;
};

TEST_F(LoginUITest, EmailLocalRule)
{
    struct Case
    {
        std::string email;
        bool valid;
        std::string logged; // part of the log line, "" for none
    };
    // "@b.co" takes 5 bytes, which leaves 251 for the local part and makes 256 in all, the longest
    // address accepted.
    const std::string local(256 - std::string("@b.co").size(), 'a');
    // An address needs an @ that is not its first character and a dot somewhere after it. "a.b@cd"
    // has the @ at 3 and the dot at 1 and fails; "a@.b" has them at 1 and 2 and passes. A missing
    // dot counts as offset -1, as the logged text for "abc@de" shows.
    const Case cases[] = {
        {local + "@b.co", true, ""},
        {local + "a@b.co", false, ""}, // 257 bytes
        {"", false, ""},
        {"ab c@d.e", false, "Invalid email char found -   at 2"},
        {"abc@de", false, "atOffset(3) > dotOffset-(-1)"},
        {"a.b@cd", false, "atOffset(3) > dotOffset-(1)"},
        {"@b.cd", false, "atOffset(0)"},
        {"a@b@c.d", true, ""},
        {"a@.b", true, ""},
        {"o'neil@x.y", true, ""},
        {"caf\xc3\xa9@x.y", false, "Invalid email char found"},
    };
    for (const Case& c : cases)
    {
        // A capture of its own for each case keeps one address's message from satisfying the check
        // of the next.
        cloudtest::LogCapture capture;
        EXPECT_EQ(tmv::RegistrationValidator::isEmailValid(c.email), c.valid) << c.email;
        // An empty expectation means silence: too long and empty addresses are refused without a
        // log line.
        if (c.logged.empty())
            EXPECT_EQ(capture.all(), "") << c.email;
        else
            EXPECT_NE(capture.all().find(c.logged), std::string::npos) << capture.all();
    }
}

TEST_F(LoginUITest, EmailServiceAnswers)
{
    const std::string path = identityPath("2.0/sklid/validate/email");
    // The validator is called directly here, so the request runs within the call and its result or
    // exception comes straight back.
    tmv::RegistrationValidator validator(identity->getIdentityLevel2()->getIdentityLevel1());
    // The service's codes are not passed on one to one: 10 becomes 2, 3 and 4 stay, and an
    // unlisted code such as 7 gives 1, as does a body without "code".
    const std::pair<std::string, int32_t> cases[] = {
        {R"({"code":0})", 0}, {R"({"code":10})", 2}, {R"({"code":3})", 3},
        {R"({"code":4})", 4}, {R"({"code":7})", 1},  {R"({"other":1})", 1},
    };
    for (const auto& [body, result] : cases)
    {
        cloud.script("POST", path, {identitytest::answer(200, body)});
        EXPECT_EQ(validator.validateEmail("a@b.c"), result) << body;
    }
    // A body that cannot be used is logged and ends in an ordinary result, unlike an HTTP error,
    // which throws further down.
    EXPECT_NE(logs.all().find("Exception while parsing JSON"), std::string::npos);

    const std::string local(256 - std::string("@b.co").size(), 'a');
    // The loop above used the same route, so its requests have to go before anything is counted.
    cloud.clearLog();
    // At 257 bytes the address fails the local rule, and the answer 1 comes without a request.
    EXPECT_EQ(validator.validateEmail(local + "a@b.co"), 1);
    EXPECT_EQ(cloud.count("POST", path), 0u);
    // The result does not matter here; the request itself shows that 256 bytes still pass.
    validator.validateEmail(local + "@b.co");
    ASSERT_EQ(cloud.count("POST", path), 1u);
    EXPECT_EQ(cloud.received("POST", path)[0].form(), (fakecloud::Pairs{{"email", local + "@b.co"}}));

    cloud.script("POST", path, {identitytest::answer(500, "broken")});
    // An HTTP error leaves validateEmail as an exception carrying the status; reaching the line
    // after the call is therefore the failure.
    try
    {
        validator.validateEmail("a@b.c");
        ADD_FAILURE() << "no exception";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), 500);
    }
    EXPECT_NE(logs.all().find("validateEmail: HTTP Exception - 500"), std::string::npos);
}

TEST_F(LoginUITest, PasswordChecksMarkTheFieldOfTheScreen)
{
    // Seven characters give 1, eight give 0, and an empty password has its own result 2 instead of
    // counting as short.
    EXPECT_EQ(tmv::RegistrationValidator::validatePassword("1234567"), 1);
    EXPECT_EQ(tmv::RegistrationValidator::validatePassword("12345678"), 0);
    EXPECT_EQ(tmv::RegistrationValidator::validatePassword(""), 2);
    open(tmv::HalveryIdentity::ViewSignIn);
    struct Case
    {
        int view;
        std::string password;
        Marks marks;
    };
    // The first number of a mark follows the screen's field, the second the message. The same
    // short password gets message 6 at sign-in but 4 at registration, so the screen on show
    // decides both.
    const Case cases[] = {
        {View::SignIn, "1234567", {{19, 6}}},   {View::SignIn, "", {{19, 5}}},
        {View::Register2, "1234567", {{17, 4}}}, {View::Register2, "12345678", {}},
        {View::ForgotPassword, "", {{23, 5}}},
    };
    for (const Case& c : cases)
    {
        // Each case shows its screen anew; the accepted password must end without marks although
        // the case before it left one on the same page.
        controller().showView(c.view);
        screens->isPasswordMatchSpecification(c.password);
        EXPECT_EQ(driver->marks(), c.marks) << c.view << " " << c.password.size();
    }
}

TEST_F(LoginUITest, DateOfBirthRules)
{
    open(tmv::HalveryIdentity::ViewRegister);
    ASSERT_EQ(driver->shownView(), View::Register1);
    struct Case
    {
        int day, month, year;
        Marks marks; // empty: accepted
    };
    // When day and month are possible on their own but do not fit together, both are marked: 1900
    // was no leap year, so 29 February fails there and passes in 2000. A zero marks only its own
    // box, while month 13 marks the day as well.
    const Case cases[] = {
        {29, 2, 2000, {}},
        {29, 2, 1900, {{12, 7}, {13, 7}}},
        {1, 1, 0, {{14, 7}}},
        {0, 5, 1990, {{12, 7}}},
        {1, 13, 1990, {{12, 7}, {13, 7}}},
        {1, 0, 1990, {{13, 7}}},
        {31, 4, 1990, {{12, 7}, {13, 7}}},
        {29, 2, 1996, {}},
    };
    for (const Case& c : cases)
    {
        // An accepted date moves on to the second page, so every case has to return to the first.
        controller().showView(View::Register1);
        // The first page has only a date to give, hence the empty email, password and gender.
        screens->handleRegister("", "", c.day, c.month, c.year, "");
        if (c.marks.empty())
            EXPECT_EQ(driver->shownView(), View::Register2) << c.year;
        else
        {
            EXPECT_EQ(driver->shownView(), View::Register1) << c.year;
            EXPECT_EQ(driver->marks(), c.marks) << c.day << "." << c.month << "." << c.year;
        }
    }
    // Checking the date sent nothing.
    EXPECT_EQ(cloud.count("POST", identityPath("2.0/sklid/register")), 0u);
    // Only the two accepted dates, those of 2000 and 1996, are reported; a refused one leaves no
    // event.
    EXPECT_TRUE(analytics.messages("UserAction") == std::vector<std::string>(2, "setBirthDay"));
}

TEST_F(LoginUITest, UnderThirteenEndsRegistrationForTheProcess)
{
    const std::tm now = today();
    const int day = now.tm_mday, month = now.tm_mon + 1, year = now.tm_year + 1900;
    // The arguments are the birth date followed by the current date. Someone whose thirteenth
    // birthday is today is no longer under age.
    EXPECT_FALSE(View::isUnderAge(day, month, year - 13, day, month, year));
    // The function compares plain numbers, so a day of 32 or a month of 13 does no harm at the end
    // of a month or year.
    EXPECT_TRUE(View::isUnderAge(day + 1, month, year - 13, day, month, year));
    // The month is weighed before the day: the 1st of next month is later than the 31st of this
    // one.
    EXPECT_TRUE(View::isUnderAge(1, month + 1, year - 13, 31, month, year));

    open(tmv::HalveryIdentity::ViewRegister);
    screens->setBirthDay(day, month, year - 13);
    EXPECT_EQ(driver->shownView(), View::Register2);

    // A day younger: born tomorrow thirteen years ago.
    std::tm tomorrow = now;
    // mktime carries an overflowing day into month and year: 32 December 2030 becomes 1 January
    // 2031, and the year used below moves with it.
    tomorrow.tm_mday += 1;
    std::mktime(&tomorrow);
    screens->setBirthDay(tomorrow.tm_mday, tomorrow.tm_mon + 1, tomorrow.tm_year + 1900 - 13);
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    // The refusal switches off the static permission, so it outlasts this screen and this login.
    EXPECT_FALSE(View::registrationAllowed());

    // From now on every way to the registration shows the failure.
    screens->setBirthDay(1, 1, 1980);
    // A birth date old enough does not lift the block again.
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    // Action 3 is what the register link on the sign-in form sends.
    screens->handleAction(3);
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    controller().switchToView(View::Register);
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    // The controller still records the first registration page as its main view; only what is
    // shown is replaced.
    EXPECT_EQ(controller().mainView(), View::Register1);
    // A fresh opening reads the same process-wide permission and ends at the failure screen too.
    open(tmv::HalveryIdentity::ViewRegister);
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    // Sign-in still works as usual.
    controller().switchToView(View::SignIn);
    EXPECT_EQ(driver->shownView(), View::SignIn);
}

TEST_F(LoginUITest, ViewSwitching)
{
    open(tmv::HalveryIdentity::ViewSignIn);
    EXPECT_EQ(driver->shownView(), View::SignIn);
    // View 1 is resolved to the first registration page, and both the driver and the main view
    // then hold that page.
    controller().switchToView(1);
    EXPECT_EQ(driver->shownView(), View::Register1);
    EXPECT_EQ(controller().mainView(), View::Register1);
    controller().switchToView(View::ConnectingToNetwork);
    EXPECT_EQ(driver->shownView(), View::ConnectingToNetwork);
    // The connecting screen covers the form without becoming the current view, so the controller
    // still knows which form lies beneath.
    EXPECT_EQ(controller().currentView(), View::Register1);
    controller().switchToView(4);
    EXPECT_EQ(controller().currentView(), 4);
    // Neither the connecting screen nor view 4 is reported as shown.
    EXPECT_EQ(analytics.messages("ShowView"), (std::vector<std::string>{"SignIn", "Register1"}));

    // The start view is resolved in the constructor already, before anything has been opened.
    View started(nullptr, nullptr, nullptr, View::Register);
    EXPECT_EQ(started.mainView(), View::Register1);
    EXPECT_EQ(started.currentView(), View::Register1);

    // Buttons: help pages, back home, the close button cancels once per press.
    open(tmv::HalveryIdentity::ViewSignIn);
    // Action 0 opens the help, action 2 moves on through its pages, and from the last page it
    // leads back to the sign-in form.
    screens->handleAction(0);
    EXPECT_EQ(driver->shownView(), View::Help1);
    screens->handleAction(2);
    screens->handleAction(2);
    EXPECT_EQ(driver->shownView(), View::Help3);
    screens->handleAction(2);
    EXPECT_EQ(driver->shownView(), View::SignIn);
    screens->handleAction(6);
    EXPECT_EQ(driver->shownView(), View::ForgotPassword);
    screens->handleAction(1);
    EXPECT_EQ(driver->shownView(), LoginViewDriver::NoView);
    // The cancellation is not asserted right after the press; it reaches the callback while the
    // cloud is pumped.
    ASSERT_TRUE(pumpUntil([this] { return !failures.empty(); }));
    for (int i = 0; i < 5; ++i)
        tmv::Cloud::update(0.0f);
    // The extra updates give a second report the chance to arrive, so the count shows that one
    // press cancels once.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], (std::pair<int32_t, std::string>{1, "User cancelled login"}));
    // The list covers the whole test: the first two entries come from the first opening, the rest
    // from the second.
    EXPECT_EQ(analytics.messages("ShowView"),
              (std::vector<std::string>{"SignIn", "Register1", "SignIn", "Help1", "Help2", "Help3", "SignIn",
                                        "ForgotPassword"}));
}

TEST_F(LoginUITest, SignInDeliversTheTokensAndLogsTheAccountIn)
{
    // Two answers are needed: the login supplies the tokens, and the account's own profile is read
    // afterwards.
    cloud.script("POST", identityPath("3.0/sklid/login"), {identitytest::answer(200, TOKENS)});
    cloud.script("GET", identityPath("3.0/profile/own"),
                 {identitytest::answer(200, R"({"publicAccountId":"pub","sklid":{"email":"a@b.c"}})")});
    open(tmv::HalveryIdentity::ViewSignIn);
    screens->handleLogin("a@b.c", PASSWORD);
    // The connecting screen is up as soon as the call returns, before any update has run.
    EXPECT_EQ(driver->shownView(), View::ConnectingToNetwork);
    ASSERT_TRUE(pumpUntil([this] { return successes > 0; }));
    EXPECT_EQ(driver->shownView(), LoginViewDriver::NoView);
    EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::Registered);
    // The refresh token is kept in the registry, where it is found after the screens have gone.
    EXPECT_EQ(tmv::getCloudRegistryValue("NorvashIdentityRefreshToken"), "ref-ui");
    const auto sent = cloud.received("POST", identityPath("3.0/sklid/login"));
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the full form also shows that nothing but email and password is sent.
    EXPECT_EQ(sent[0].form(), (fakecloud::Pairs{{"email", "a@b.c"}, {"password", PASSWORD}}));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(logs.all().find(PASSWORD), std::string::npos);
}

TEST_F(LoginUITest, SignInFailuresStayOnTheScreens)
{
    struct Case
    {
        int status;
        int view;
        Marks marks;
    };
    // 404 marks the email field and 401 and 403 share one mark on the password, while 412 leads to
    // a screen of its own and marks nothing.
    const Case cases[] = {
        {404, View::SignIn, {{18, 3}}},
        {412, View::AccountNotVerified, {}},
        {401, View::SignIn, {{19, 6}}},
        {403, View::SignIn, {{19, 6}}},
    };
    open(tmv::HalveryIdentity::ViewSignIn);
    for (const Case& c : cases)
    {
        cloud.script("POST", identityPath("3.0/sklid/login"), {identitytest::answer(c.status, "no")});
        // The 412 case ends on another screen, so the form is put back for each case.
        controller().showView(View::SignIn);
        screens->handleLogin("a@b.c", PASSWORD);
        // handleLogin replaces the form with the connecting screen at once, so seeing SignIn here
        // means that the answer has been handled and not that the old form is still up.
        ASSERT_TRUE(waitForView(c.view)) << c.status;
        EXPECT_EQ(driver->marks(), c.marks) << c.status;
    }
    // A failed attempt leaves the player free to try again; the application hears of neither
    // success nor failure.
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(logs.all().find(PASSWORD), std::string::npos);
    EXPECT_NE(logs.all().find("Login failed: 404"), std::string::npos);
}

TEST_F(LoginUITest, RegistrationOverTwoPages)
{
    const std::string path = identityPath("2.0/sklid/register");
    cloud.script("POST", path, {identitytest::answer(200, TOKENS)});
    cloud.script("GET", identityPath("3.0/profile/own"),
                 {identitytest::answer(200, R"({"publicAccountId":"pub","sklid":{"email":"n@b.c"}})")});
    open(tmv::HalveryIdentity::ViewRegister);
    // The first page checks the date alone and sends nothing; the second call repeats the date
    // together with the remaining data.
    screens->handleRegister("", "", 7, 5, 1990, "");
    ASSERT_EQ(driver->shownView(), View::Register2);
    screens->handleRegister("n@b.c", PASSWORD, 7, 5, 1990, "female");
    ASSERT_TRUE(waitForView(View::ThanksForRegistering));
    for (int i = 0; i < 5; ++i)
        tmv::Cloud::update(0.0f);
    EXPECT_EQ(successes, 0); // only once the player confirms
    // Action 2 is the confirmation on the thanks screen, and only then do the screens close and
    // report success.
    screens->handleAction(2);
    ASSERT_TRUE(pumpUntil([this] { return successes > 0; }));
    EXPECT_EQ(driver->shownView(), LoginViewDriver::NoView);
    EXPECT_EQ(identity->getAccountStatus(), tmv::HalveryIdentity::Registered);

    const auto sent = cloud.received("POST", path);
    // Two calls of handleRegister lead to one request, the one with the complete data.
    ASSERT_EQ(sent.size(), 1u);
    const auto form = sent[0].form();
    // Guards the fixed positions read below; a shorter form would otherwise be indexed past its
    // end.
    ASSERT_GE(form.size(), 5u);
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"email", "n@b.c"}));
    // Sent as year, month and day without padding, so 7 May is "5-7" and not "05-07".
    EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"birthday", "1990-5-7"}));
    EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"gender", "female"}));
    // The date is passed twice but reported once, when the first page accepts it.
    EXPECT_EQ(analytics.messages("UserAction"), (std::vector<std::string>{"setBirthDay", "selectGenderFemale"}));
    EXPECT_EQ(analytics.messages("ShowView"),
              (std::vector<std::string>{"Register1", "Register2", "ThanksForRegistering"}));
    // Closing after the confirmation must hide the screens exactly once, although it ends both the
    // flow and the view.
    size_t hidden = 0;
    for (const auto& e : analytics.events)
        hidden += e.name == "Identity: hide view";
    EXPECT_EQ(hidden, 1u);
    const std::string logged = logs.all();
    EXPECT_EQ(logged.find(PASSWORD), std::string::npos);
    // The date of birth has to stay out of the log just like the password.
    EXPECT_EQ(logged.find("1990-5-7"), std::string::npos);
}

TEST_F(LoginUITest, RegistrationFailures)
{
    struct Case
    {
        int status;
        int view;
        Marks marks;
    };
    // 400 and 412 can be mended by the player and return to the form with a mark on the email; 500
    // and 451 end in the failure screen.
    const Case cases[] = {
        {400, View::Register2, {{16, 1}}},
        {412, View::Register2, {{16, 2}}},
        {500, View::RegistrationFailure, {}},
        {451, View::RegistrationFailure, {}},
    };
    open(tmv::HalveryIdentity::ViewRegister);
    for (const Case& c : cases)
    {
        cloud.script("POST", identityPath("2.0/sklid/register"), {identitytest::answer(c.status, "no")});
        controller().showView(View::Register2);
        screens->handleRegister("n@b.c", PASSWORD, 7, 5, 1990, "male");
        ASSERT_TRUE(waitForView(c.view)) << c.status;
        EXPECT_EQ(driver->marks(), c.marks) << c.status;
    }
    // After these refusals registration is closed for the whole process, the same state that an
    // under-age date causes.
    EXPECT_FALSE(View::registrationAllowed());
    controller().switchToView(View::Register1);
    EXPECT_EQ(driver->shownView(), View::RegistrationFailure);
    EXPECT_EQ(logs.all().find(PASSWORD), std::string::npos);
}

TEST_F(LoginUITest, PasswordReset)
{
    const std::string path = identityPath("2.0/sklid/reset/password");
    open(tmv::HalveryIdentity::ViewSignIn);
    screens->handleAction(6);
    // Success is an empty 204, so the flow may not depend on a body.
    cloud.script("POST", path, {identitytest::answer(204, "")});
    screens->handleRequestNewPassword("a@b.c");
    ASSERT_TRUE(waitForView(View::PasswordResetEmailSent));
    ASSERT_EQ(cloud.count("POST", path), 1u);
    EXPECT_EQ(cloud.received("POST", path)[0].form()[0], (std::pair<std::string, std::string>{"email", "a@b.c"}));
    // Action 2 on the confirmation screen goes back to sign-in, from where the loop below opens
    // the reset form again.
    screens->handleAction(2);
    EXPECT_EQ(driver->shownView(), View::SignIn);

    // An unknown address and a server error look alike to the player: the same form with the same
    // mark.
    for (int status : {404, 500})
    {
        screens->handleAction(6);
        cloud.script("POST", path, {identitytest::answer(status, "")});
        screens->handleRequestNewPassword("x@b.c");
        ASSERT_TRUE(pumpUntil([this] { return !driver->marks().empty(); })) << status;
        EXPECT_EQ(driver->shownView(), View::ForgotPassword);
        EXPECT_EQ(driver->marks(), (Marks{{15, 1}}));
    }
}

TEST_F(LoginUITest, EmailCheckMarksTheFormOnScreen)
{
    const std::string path = identityPath("2.0/sklid/validate/email");
    struct Case
    {
        int view;
        std::string answer;
        Marks marks;
    };
    // The same code means opposite things on different forms. Code 0 is marked at sign-in, with
    // the mark a 404 login gives, while 10 is fine there; on the second registration page 10 is
    // marked, as a 412 registration is.
    const Case cases[] = {
        {View::SignIn, R"({"code":0})", {{18, 3}}},       {View::SignIn, R"({"code":10})", {}},
        {View::Register2, R"({"code":10})", {{16, 2}}},   {View::Register2, R"({"code":4})", {{16, 1}}},
        {View::ForgotPassword, R"({"code":0})", {{15, 1}}},
    };
    open(tmv::HalveryIdentity::ViewSignIn);
    for (const Case& c : cases)
    {
        cloud.script("POST", path, {identitytest::answer(200, c.answer)});
        controller().showView(c.view);
        // Requests pile up over the cases, so each waits for the count to rise above its own
        // starting point.
        const size_t before = cloud.count("POST", path);
        screens->isEmailMatchSpecification("a@b.c");
        ASSERT_TRUE(pumpUntil([&] { return cloud.count("POST", path) > before; }));
        // The result is posted right after the answer arrives.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        // One case expects no mark at all, so the wait must also end by time and not only when a
        // mark appears.
        pumpUntil([&] { return driver->marks() != Marks{} || std::chrono::steady_clock::now() > until; });
        EXPECT_EQ(driver->marks(), c.marks) << c.view << c.answer;
    }
    // A local refusal on the sign-in screen.
    controller().showView(View::SignIn);
    screens->isEmailMatchSpecification("not an address");
    ASSERT_TRUE(pumpUntil([this] { return !driver->marks().empty(); }));
    // The message differs from the one for an address that the service turned down: {18, 1} here,
    // {18, 3} there.
    EXPECT_EQ(driver->marks(), (Marks{{18, 1}}));
}

TEST_F(LoginUITest, NetworkFailureShowsItsScreen)
{
    tmv::HalveryIdentityParams p = params();
    // Port 1 on the own machine normally has no listener, so connecting fails quickly and without
    // the fake cloud.
    p.serverUrl = "http://127.0.0.1:1/api";
    // The identity has to be replaced before open(), because the screens work with the one that
    // opened them.
    identity = std::make_unique<tmv::HalveryIdentity>(p);
    open(tmv::HalveryIdentity::ViewSignIn);
    // This local name hides the fixture's player() for the rest of the test.
    auto& player = controller().provider().coordinator();
    // A check started while typing fails: the form stays.
    player.typeEmail("a@b.c");
    player.typePassword(PASSWORD);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // 2.5 is more than the two seconds the check waits after a keystroke, so the check does run,
    // and fail, within this wait.
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; }, 2.5f);
    EXPECT_EQ(driver->shownView(), View::SignIn);
    EXPECT_EQ(player.emailField(), "a@b.c");
    // The same failure after a press shows its screen.
    player.pressSignIn();
    ASSERT_TRUE(waitForView(View::NoNetworkConnectivity));
    player.pressTopLeft();
    EXPECT_EQ(driver->shownView(), View::SignIn);
    // Leaving the network screen returns to the form with the typed address intact, so the player
    // need not enter it again.
    EXPECT_EQ(player.emailField(), "a@b.c");
    EXPECT_EQ(logs.all().find(PASSWORD), std::string::npos);
}

using tmv::loginui::Picker;

TEST_F(LoginUITest, EmailCheckRunsTwoSecondsAfterTheLastKeystroke)
{
    const std::string path = identityPath("2.0/sklid/validate/email");
    cloud.script("POST", path, {identitytest::answer(200, R"({"code":10})")});
    open(tmv::HalveryIdentity::ViewSignIn);
    // In all 4.5 seconds pass, but each keystroke starts the two seconds over and no pause exceeds
    // 1.5, so nothing may have been sent.
    for (const char* typed : {"a", "a@", "a@b.c"})
    {
        player().typeEmail(typed);
        pumpSeconds(1.5f);
    }
    settle();
    EXPECT_EQ(cloud.count("POST", path), 0u);
    // 1.5 and 0.6 seconds make 2.1 since the last keystroke, just past the delay.
    pumpSeconds(0.6f);
    ASSERT_TRUE(pumpUntil([&] { return cloud.count("POST", path) > 0; }));
    settle();
    // Further time without typing must not repeat the check.
    pumpSeconds(3.0f);
    settle();
    const auto sent = cloud.received("POST", path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form(), (fakecloud::Pairs{{"email", "a@b.c"}}));

    // Clearing the field cancels the pending check.
    cloud.clearLog();
    player().typeEmail("x@y.z");
    pumpSeconds(1.0f);
    // The field is emptied one second into the delay; three more seconds would have been enough
    // for a check that was still pending.
    player().typeEmail("");
    pumpSeconds(3.0f);
    settle();
    EXPECT_EQ(cloud.count("POST", path), 0u);
}

TEST_F(LoginUITest, SignInFormFindsEmptyFieldsItself)
{
    open(tmv::HalveryIdentity::ViewSignIn);
    // Fields are checked one after the other: with both empty, only the email is marked, and the
    // password follows once an address has been typed.
    player().pressSignIn();
    EXPECT_TRUE(player().emailError().popup);
    EXPECT_EQ(player().emailError().text, "Please enter your email address");
    EXPECT_FALSE(player().passwordError().icon);
    player().typeEmail("a@b.c");
    EXPECT_FALSE(player().emailError().icon);
    player().pressSignIn();
    EXPECT_EQ(player().passwordError().text, "Please enter a password");
    EXPECT_FALSE(player().emailError().icon);
    // Cloud time stands still here, so the delayed email check stays out of the way while a login
    // request would have time to arrive.
    settle();
    EXPECT_EQ(cloud.count("POST", identityPath("3.0/sklid/login")), 0u);

    // A wrong password after a press is shown in full.
    cloud.script("POST", identityPath("3.0/sklid/login"), {identitytest::answer(401, "no")});
    player().typePassword(PASSWORD);
    player().pressSignIn();
    // The answer to a press opens the popup itself and not just the marker beside the field.
    ASSERT_TRUE(pumpUntil([&] { return player().passwordError().popup; }));
    EXPECT_EQ(player().passwordError().text, "Wrong password");
    EXPECT_EQ(player().emailField(), "a@b.c");
}

TEST_F(LoginUITest, RegistrationThroughTheForms)
{
    const std::string path = identityPath("2.0/sklid/register");
    cloud.script("POST", path, {identitytest::answer(200, TOKENS)});
    cloud.script("GET", identityPath("3.0/profile/own"),
                 {identitytest::answer(200, R"({"publicAccountId":"pub","sklid":{"email":"n@b.c"}})")});
    open(tmv::HalveryIdentity::ViewRegister);
    // Pick 7 May 1990 with the pickers.
    player().tapDateBox(Picker::Day);
    // turnPicker takes the row to stop at, counted from 0: row 6 is the 7th, row 4 is May and row
    // 90 is 1990.
    player().turnPicker(Picker::Day, 6);
    player().tapDateBox(Picker::Month);
    // Opening one picker closes the one before it, so no two are open together.
    EXPECT_FALSE(player().pickerOpen(Picker::Day));
    player().turnPicker(Picker::Month, 4);
    player().tapDateBox(Picker::Year);
    player().turnPicker(Picker::Year, 90);
    EXPECT_EQ(player().dateBox(Picker::Year), "   1990");
    // A press with a picker open only closes it.
    player().pressContinue();
    EXPECT_EQ(driver->shownView(), View::Register1);
    EXPECT_FALSE(player().pickerOpen(Picker::Year));
    // With the pickers closed, the second press checks the date and moves on.
    player().pressContinue();
    ASSERT_EQ(driver->shownView(), View::Register2);

    // Back to the first page: the date is remembered.
    player().pressTopLeft();
    ASSERT_EQ(driver->shownView(), View::Register1);
    // The boxes are filled again in their own format, three spaces and no padding zero.
    EXPECT_EQ(player().dateBox(Picker::Day), "   7");
    EXPECT_EQ(player().dateBox(Picker::Month), "   May");
    player().pressContinue();
    ASSERT_EQ(driver->shownView(), View::Register2);

    player().typeEmail("n@b.c");
    player().typePassword("1234567");
    // Seven characters are one short, and the form refuses them without a request.
    player().pressRegister();
    EXPECT_EQ(player().passwordError().text, "Password must contain at least 8 characters");
    EXPECT_TRUE(player().passwordError().box);
    settle();
    EXPECT_EQ(cloud.count("POST", path), 0u);

    player().typePassword(PASSWORD);
    player().pressRegister();
    ASSERT_TRUE(waitForView(View::ThanksForRegistering));
    // The thanks screen repeats the address that was registered.
    EXPECT_EQ(player().texts().at("registrationEmail"), "n@b.c");
    EXPECT_EQ(player().texts().at("ThanksForRegisteringLabel"), "THANKS FOR REGISTERING!");
    player().pressBottomRight();
    ASSERT_TRUE(pumpUntil([this] { return successes > 0; }));
    const auto form = cloud.received("POST", path).at(0).form();
    EXPECT_EQ(form[2].second, "1990-5-7");
    // No gender was tapped, so the preselected male is sent.
    EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"gender", "male"}));
    // The flow has ended: the typed password is gone from the form.
    EXPECT_EQ(player().passwordField(), "");
}

TEST_F(LoginUITest, DatePickersOpenOnTheBoxText)
{
    open(tmv::HalveryIdentity::ViewRegister);
    const std::tm now = today();
    player().tapDateBox(Picker::Day);
    // An empty box opens its picker at today's date; rows start at 0 and days at 1, hence the
    // difference of one.
    EXPECT_EQ(player().pickerRow(Picker::Day), now.tm_mday - 1);
    player().turnPicker(Picker::Day, 11);
    // A second tap on the same box closes the picker and keeps the chosen row.
    player().tapDateBox(Picker::Day);
    EXPECT_EQ(player().dateBox(Picker::Day), "   12");
    player().tapDateBox(Picker::Day);
    // Now the box has text, and the picker starts from that instead of from today.
    EXPECT_EQ(player().pickerRow(Picker::Day), 11);
    player().tapBackground();

    player().tapDateBox(Picker::Year);
    player().turnPicker(Picker::Year, 90);
    player().tapBackground();
    player().tapDateBox(Picker::Year);
    EXPECT_EQ(player().pickerRow(Picker::Year), 90);
    // One entry for each year from 1900 to the current one, both included: 2030 would give 131.
    EXPECT_EQ(player().pickerEntries(Picker::Year).size(), static_cast<size_t>(now.tm_year + 1900 - 1900 + 1));

    player().tapDateBox(Picker::Month);
    player().turnPicker(Picker::Month, 2);
    player().tapDateBox(Picker::Month);
    EXPECT_EQ(player().dateBox(Picker::Month), "   Mar");
    player().tapDateBox(Picker::Month);
    EXPECT_EQ(player().pickerRow(Picker::Month), 2);
    // A hidden picker ignores the wheel.
    player().tapBackground();
    // The picker was just closed by the background tap, so the turn to row 5 must leave March in
    // the box.
    player().turnPicker(Picker::Month, 5);
    EXPECT_EQ(player().dateBox(Picker::Month), "   Mar");
}

TEST_F(LoginUITest, PasswordResetOfAnUnknownAddressReturnsToTheForm)
{
    const std::string path = identityPath("2.0/sklid/reset/password");
    cloud.script("POST", path, {identitytest::answer(404, "")});
    open(tmv::HalveryIdentity::ViewSignIn);
    player().tapForgotPasswordLink();
    ASSERT_EQ(driver->shownView(), View::ForgotPassword);
    player().pressRequestNewPassword();
    EXPECT_EQ(player().emailError().text, "Please enter your email address");
    // Blanks count as input, so the complaint changes from a missing address to an invalid one,
    // still without a request.
    player().typeEmail("   ");
    player().pressRequestNewPassword();
    EXPECT_EQ(player().emailError().text, "Please enter a valid email address");
    player().typeEmail("who@b.c");
    player().pressRequestNewPassword();
    // This time the address passes the form, and the popup comes from the 404 answer with the same
    // text.
    ASSERT_TRUE(pumpUntil([&] { return player().emailError().popup; }));
    EXPECT_EQ(driver->shownView(), View::ForgotPassword);
    EXPECT_EQ(player().emailField(), "who@b.c");
    EXPECT_EQ(player().emailError().text, "Please enter a valid email address");
    // Of the three presses only the last reached the service.
    EXPECT_EQ(cloud.count("POST", path), 1u);
}

// Builds a small resource bundle with a Portuguese table of two texts, and restores the LANGUAGE
// variable, the bundle folder and the selected language, since all of them are process-wide.
class LocalizationTest : public ::testing::Test
{
protected:
    LocalizationTest()
    {
        const std::filesystem::path folder = home / "halverydata" / "pt.lproj";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder / "Localizable.strings")
            << "/* sample */\n\"norvash_id_message_cannot_create_account_title\" = \"DESCULPE!\";\n"
            << "\"norvash_id_month_may\" = \"Mai\";\n";
        platform::SetBundleFolder(home);
        const char* language = std::getenv("LANGUAGE");
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned; an unset variable is remembered as such, so that it can be unset again.
        m_savedLanguage = language ? std::optional<std::string>(language) : std::nullopt;
    }
    ~LocalizationTest() override
    {
        if (m_savedLanguage)
            setenv("LANGUAGE", m_savedLanguage->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        tmv::loginui::selectLocalizationLanguage("en");
        platform::SetBundleFolder("");
        // With an error code remove_all does not throw on a failed removal, which would be fatal
        // in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    cloudtest::TempHome temp;
    // Built from ORVEX_DATA_HOME, which has to be set by then, as a path cannot be made from a
    // null pointer; temp must therefore stay declared ahead of it.
    std::filesystem::path home = std::filesystem::path(getenv("ORVEX_DATA_HOME")) / "bundle";
    std::optional<std::string> m_savedLanguage;
};

TEST_F(LocalizationTest, LanguageCodesAndTexts)
{
    using namespace tmv::loginui;
    setenv("LANGUAGE", "zh_TW", 1);
    for (const char* automatic : {"", "auto"})
    {
        // Empty and "auto" both take the device language. The result says whether a table was
        // found, and the code is kept even when there is none.
        EXPECT_FALSE(selectLocalizationLanguage(automatic));
        EXPECT_EQ(localizationLanguageCode(), "zh_TW") << automatic;
    }
    // There is no pt_BR folder, so the table comes from "pt", yet the code keeps its region.
    EXPECT_TRUE(selectLocalizationLanguage("pt_BR"));
    EXPECT_EQ(localizationLanguageCode(), "pt_BR");
    EXPECT_EQ(localizedText("norvash_id_message_cannot_create_account_title", "SORRY!"), "DESCULPE!");
    EXPECT_EQ(localizedText("norvash_id_missing", "Default"), "Default");
    // The table translates May alone; the other months keep their English names, entry by entry.
    EXPECT_EQ(monthArray()[4], "Mai");
    EXPECT_EQ(monthArray()[0], "Jan");

    // English needs no folder: false is the normal result here, and the Portuguese texts must be
    // gone again.
    EXPECT_FALSE(selectLocalizationLanguage("en"));
    EXPECT_EQ(localizationLanguageCode(), "en");
    EXPECT_EQ(localizedText("norvash_id_message_cannot_create_account_title", "SORRY!"), "SORRY!");
    // Codes cannot lead outside the bundle.
    EXPECT_FALSE(selectLocalizationLanguage("../../pt"));
}

// A desktop in German names its language "de", which reaches the screens as
// the locale code "de_DE" (or "de_AT"): the "de" folder's texts, and "de" the
// language the requests name; a region whose language has no folder keeps
// the English defaults and its own code.
TEST_F(LocalizationTest, RegionsTakeTheirLanguagesTable)
{
    using namespace tmv::loginui;
    const std::filesystem::path folder = home / "halverydata" / "de.lproj";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localizable.strings") << "\"norvash_id_sign_in\" = \"ANMELDEN\";\n";
    // The last row shows a bare language being completed with itself as region, "en" to "en_EN".
    // Where a table is found, the code shrinks to the folder's name, so "de_AT" becomes "de".
    const struct
    {
        const char* device;
        bool found;
        const char* code;
        const char* signIn;
    } cases[] = {{"de", true, "de", "ANMELDEN"},
                 {"de_AT", true, "de", "ANMELDEN"},
                 {"fr_FR", false, "fr_FR", "SIGN IN"},
                 {"en", false, "en_EN", "SIGN IN"}};
    for (const auto& c : cases)
    {
        setenv("LANGUAGE", c.device, 1);
        EXPECT_EQ(selectLocalizationLanguage(""), c.found) << c.device;
        EXPECT_EQ(localizationLanguageCode(), c.code) << c.device;
        EXPECT_EQ(localizedText("norvash_id_sign_in", "SIGN IN"), c.signIn) << c.device;
    }
}

TEST_F(LoginUITest, MessageScreensFallBackToEnglish)
{
    // No table exists for this code, so each text has to come from the built-in defaults.
    tmv::loginui::selectLocalizationLanguage("xx");
    open(tmv::HalveryIdentity::ViewSignIn);
    struct Case
    {
        int view;
        std::string element;
        std::string text;
    };
    const Case cases[] = {
        {View::AccountNotVerified, "mainLabel", "YOU HAVE NOT VERIFIED YOUR ACCOUNT YET!"},
        {View::PasswordResetEmailSent, "infoLabel", "Please check your email for password reset information."},
        {View::RegistrationFailure, "cannotRegisterLabel", "We could not create your account."},
        {View::Help2, "label", "Continue playing on another device!"},
    };
    for (const Case& c : cases)
    {
        controller().showView(c.view);
        // at() throws if the screen has no element of that name, so a renamed element fails the
        // test instead of comparing with an empty text.
        EXPECT_EQ(player().texts().at(c.element), c.text) << c.view;
    }
    controller().showView(View::RegistrationFailure);
    EXPECT_EQ(player().images().at("okButton.highlighted"), "button_ok_down");
    // The choice would otherwise carry over into later tests, as this fixture does not reset the
    // language itself.
    tmv::loginui::selectLocalizationLanguage("en");
}

} // namespace
