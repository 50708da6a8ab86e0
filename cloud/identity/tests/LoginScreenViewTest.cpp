/*
 * Checks how the login screens are laid out and how they answer input, with no window involved. A
 * ScreenCoordinator on a LoginViewDriver decides which screen is up, LoginScreenView turns that
 * state into a list of named elements, and the tests look elements up by name and send taps and
 * typing back through the view. What leaves the screens ends in the Listener, mostly as action
 * numbers. A drawn screen is a value taken at one moment, so a test has to draw again after input
 * before it looks at the result.
 */
#include "cloud/identity/loginui/AgeQueryScreen.h"
#include "cloud/identity/loginui/LoginScreenView.h"
#include "cloud/identity/loginui/ScreenCoordinator.h"
#include "platform/loginui/LoginViews.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace
{

using tmv::loginui::AgeQueryScreen;
using tmv::loginui::DrawnElement;
using tmv::loginui::DrawnScreen;
using tmv::loginui::KitSize;
using tmv::loginui::LoginScreenView;
using tmv::loginui::Picker;
using tmv::loginui::ScreenCoordinator;

// Six points a character, one line 16 high.
KitSize measure(const std::string& text)
{
    // size() counts bytes, so a letter that takes two bytes in UTF-8 would measure 12 points; the
    // expected positions below rely on plain ASCII labels.
    return KitSize{6.0f * static_cast<float>(text.size()), 16};
}

// Stands where the login controller normally listens and only records. It sets no marks and
// switches no screen, so an error mark or screen change seen in these tests comes from the
// coordinator or the view.
class Listener : public platform::loginui::ViewEventListener
{
public:
    void handleAction(int action) override { actions.push_back(action); }
    void handleLogin(const std::string& email, const std::string&) override { loginEmail = email; }
    void setBirthDay(int, int, int) override {}
    void handleRegister(const std::string&, const std::string&, int day, int month, int year,
                        const std::string&) override
    {
        registered = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    }
    void handleRequestNewPassword(const std::string&) override {}
    void isPasswordMatchSpecification(const std::string&) override {}
    void isEmailMatchSpecification(const std::string&) override {}
    void close() override {}

    std::vector<int> actions;
    std::string loginEmail;
    std::string registered;
};

// Returns the first element of that name, or null. Picker rows share one name, so only the topmost
// is found this way. The pointer leads into the given screen: it dangles once that screen is drawn
// into again, and after find(draw(), ...) it holds only within the same expression.
const DrawnElement* find(const DrawnScreen& screen, const std::string& name)
{
    for (const DrawnElement& e : screen.elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The driver and the listener are declared before the coordinator that uses them, so they are
// built first and destroyed last. The view is handed no coordinator; it finds the one on show by
// itself.
class LoginScreenViewTest : public ::testing::Test
{
protected:
    LoginScreenViewTest() : screens(driver) { screens.setListener(&listener); }

    DrawnScreen draw() { return view.draw(measure, 320); }

    platform::loginui::LoginViewDriver driver;
    Listener listener;
    ScreenCoordinator screens;
    LoginScreenView view;
};

TEST_F(LoginScreenViewTest, NothingIsDrawnWhileNoScreenIsShown)
{
    // A view of -1 means that no screen is up, both before the first showView and after hideView.
    EXPECT_EQ(draw().view, -1);
    EXPECT_TRUE(draw().elements.empty());
    screens.showView(0);
    EXPECT_EQ(draw().view, 0);
    screens.hideView();
    EXPECT_EQ(draw().view, -1);
}

TEST_F(LoginScreenViewTest, SignInFormIsCentredWithItsRegisterLineInOneBox)
{
    screens.showView(0);
    const DrawnScreen screen = draw();
    // 440 wide on a display 480 wide; 260 high on one 320 high.
    EXPECT_FLOAT_EQ(screen.frame.x, 20);
    // Both offsets centre the form: (480 - 440) / 2 = 20 across and (320 - 260) / 2 = 30 down.
    EXPECT_FLOAT_EQ(screen.frame.y, 30);
    const DrawnElement* email = find(screen, "emailTextField");
    const DrawnElement* password = find(screen, "passwordTextField");
    ASSERT_TRUE(email && password);
    EXPECT_EQ(email->kind, "field");
    EXPECT_EQ(email->placeholder, "Email");
    EXPECT_EQ(password->kind, "secure");
    // An untouched form carries no error markers, although both fields are empty; the check comes
    // with the press.
    EXPECT_EQ(find(screen, "emailErrorButton"), nullptr);
    // "Don't have an account yet?" (26 characters) and " Register now!"
    // (14) side by side: 240 points centred in the box 400 wide at x 20.
    const DrawnElement* question = find(screen, "dontHaveAccountLabel");
    const DrawnElement* link = find(screen, "registerLabel");
    ASSERT_TRUE(question && link);
    // The form starts at 20, the box 20 further in, and (400 - 240) / 2 = 80 points remain on
    // either side of the text.
    EXPECT_FLOAT_EQ(question->frame.x, 20 + 20 + 80);
    EXPECT_FLOAT_EQ(question->frame.width, 156);
    EXPECT_FLOAT_EQ(link->frame.x, question->frame.maxX());
    EXPECT_FLOAT_EQ(link->frame.y, question->frame.y);
    EXPECT_EQ(link->kind, "link");
    // The second argument names a picker row; elements without rows get -1.
    view.tap("registerLabel", -1);
    ASSERT_EQ(listener.actions.size(), 1u);
    EXPECT_EQ(listener.actions[0], 3);
}

TEST_F(LoginScreenViewTest, ErrorPopupOpensBesideItsButtonAndFlipsWithTaps)
{
    screens.showView(0);
    // Both fields are empty at this press, and the coordinator marks the email field without
    // asking the listener.
    view.tap("signInButton", -1);
    DrawnScreen screen = draw();
    const DrawnElement* marker = find(screen, "emailErrorButton");
    const DrawnElement* popup = find(screen, "emailErrorPopup");
    ASSERT_TRUE(marker && popup);
    EXPECT_EQ(popup->text, "Please enter your email address");
    EXPECT_TRUE(find(screen, "emailTextField")->error);
    // Right edge 8 points right of the marker's, top 2 above its bottom.
    EXPECT_FLOAT_EQ(popup->frame.maxX(), marker->frame.maxX() + 8);
    EXPECT_FLOAT_EQ(popup->frame.y, marker->frame.maxY() - 2);
    // The message has 31 characters and so measures 186 points; the popup is 25 wider.
    EXPECT_FLOAT_EQ(popup->frame.width, 211);
    // A tap on the background hides it; one on the marker shows it again.
    view.tap("", -1);
    EXPECT_EQ(find(draw(), "emailErrorPopup"), nullptr);
    view.tap("emailErrorButton", -1);
    EXPECT_NE(find(draw(), "emailErrorPopup"), nullptr);
    view.tap("emailErrorButton", -1);
    EXPECT_EQ(find(draw(), "emailErrorPopup"), nullptr);
    // Typed fields go to the coordinator, which sends them on a press.
    view.type("emailTextField", "player@example.test");
    view.type("passwordTextField", "secret-pass");
    screen = draw();
    EXPECT_EQ(find(screen, "emailTextField")->text, "player@example.test");
    // Typing a new address takes the marker away, so marker and popup from the first drawing must
    // not be used after this redraw.
    EXPECT_EQ(find(screen, "emailErrorButton"), nullptr);
    view.tap("signInButton", -1);
    EXPECT_EQ(listener.loginEmail, "player@example.test");
}

TEST_F(LoginScreenViewTest, RegistrationDateBoxesOpenPickersAndTermsBreakIntoTwoRows)
{
    screens.showView(2);
    DrawnScreen screen = draw();
    const DrawnElement* day = find(screen, "dayTextField");
    ASSERT_TRUE(day);
    // An empty box shows its name as placeholder, while a picked value becomes text with three
    // leading spaces.
    EXPECT_EQ(day->placeholder, " Day");
    EXPECT_TRUE(day->text.empty());
    // The terms line measures 39 + 16 + 4 + 16 characters: 450 points in a
    // box 400 wide. The first row holds the first three labels (354
    // points, centred), the privacy link goes below the first.
    const DrawnElement* tos = find(screen, "tosLabel");
    const DrawnElement* privacy = find(screen, "privacyPolicyLabel");
    const DrawnElement* terms = find(screen, "eulaLabel");
    const DrawnElement* conjunction = find(screen, "andLabel");
    ASSERT_TRUE(tos && privacy && terms && conjunction);
    // The first row is (39 + 16 + 4) * 6 = 354 points wide, which leaves (400 - 354) / 2 = 23 on
    // its left.
    EXPECT_FLOAT_EQ(tos->frame.x, screen.frame.x + 20 + 23);
    EXPECT_FLOAT_EQ(terms->frame.x, tos->frame.maxX());
    EXPECT_FLOAT_EQ(conjunction->frame.y, tos->frame.y);
    EXPECT_FLOAT_EQ(privacy->frame.x, tos->frame.x);
    // The second row lies 22 points lower: a line of 16 and a gap of 6.
    EXPECT_FLOAT_EQ(privacy->frame.y, tos->frame.y + 22);

    // The year box opens its picker at this year; a page up and a row pick
    // a year, write it into the box and close the picker.
    view.tap("yearTextField", -1);
    screen = draw();
    EXPECT_TRUE(find(screen, "yearTextField")->on);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int thisYear = local.tm_year + 1900;
    bool thisYearShown = false;
    // All visible rows carry the same name, so find() would only give the top one. Taking the
    // row's own flag also requires this year to be the selected row, not merely a visible one.
    for (const DrawnElement& e : screen.elements)
        if (e.name == "yearTextField.row" && e.text == std::to_string(thisYear))
            thisYearShown = e.on;
    EXPECT_TRUE(thisYearShown);
    view.tap("yearTextField.up", -1);
    screen = draw();
    const DrawnElement* first = find(screen, "yearTextField.row");
    ASSERT_TRUE(first);
    // The row number is copied because first points into screen, which is replaced after the tap.
    const int row = first->row;
    // Row 0 is the year 1900, so row 85 would read 1985.
    EXPECT_EQ(first->text, std::to_string(1900 + row));
    view.tap("yearTextField.row", row);
    screen = draw();
    EXPECT_EQ(find(screen, "yearTextField.row"), nullptr);
    EXPECT_EQ(find(screen, "yearTextField")->text, "   " + std::to_string(1900 + row));
    EXPECT_FALSE(find(screen, "yearTextField")->on);

    // Continue with empty day and month marks both boxes.
    view.tap("continueButton", -1);
    screen = draw();
    EXPECT_TRUE(find(screen, "dayTextField")->error);
    EXPECT_TRUE(find(screen, "monthTextField")->error);
    EXPECT_FALSE(find(screen, "yearTextField")->error);
    // The first page's back button closes the screens.
    view.tap("backButton", -1);
    ASSERT_FALSE(listener.actions.empty());
    EXPECT_EQ(listener.actions.back(), 1);
}

TEST_F(LoginScreenViewTest, SecondRegistrationPageShowsTheGenderChoiceAndTheHelpPopup)
{
    screens.showView(3);
    DrawnScreen screen = draw();
    const DrawnElement* male = find(screen, "gender_male_button");
    const DrawnElement* maleLabel = find(screen, "maleGenderLabel");
    const DrawnElement* female = find(screen, "gender_female_button");
    ASSERT_TRUE(male && maleLabel && female);
    // Male is selected before the player has touched anything.
    EXPECT_TRUE(male->on);
    EXPECT_FALSE(female->on);
    EXPECT_FLOAT_EQ(maleLabel->frame.x, male->frame.maxX() + 8);
    EXPECT_NE(find(screen, "passwordTooltipButton"), nullptr);
    EXPECT_EQ(find(screen, "tooltipPopup"), nullptr);
    view.tap("passwordTooltipButton", -1);
    screen = draw();
    const DrawnElement* help = find(screen, "tooltipPopup");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->text, "Password must contain at least 8 characters");
    view.tap("gender_female_button", -1);
    screen = draw();
    // A tap elsewhere closes the help popup and still does its own work, here the change of
    // gender.
    EXPECT_EQ(find(screen, "tooltipPopup"), nullptr);
    EXPECT_TRUE(find(screen, "gender_female_button")->on);
    EXPECT_TRUE(screens.femaleSelected());
}

TEST_F(LoginScreenViewTest, AgePromptIsDrawnAboveTheLoginScreensAndAnswers)
{
    screens.showView(0);
    AgeQueryScreen query;
    // Being cancellable is what gives the prompt its close button, which is checked below.
    query.setCancellable(true);
    std::string answer;
    // The age is reduced to 1 or 0 for "at least 13", so the expected string does not change with
    // the day the test runs.
    query.present([&](int age, const std::string& dob, int gender)
                  { answer = std::to_string(age >= 13) + " " + dob + " " + std::to_string(gender); },
                  [&] { answer = "cancelled"; });
    DrawnScreen screen = draw();
    EXPECT_EQ(screen.view, LoginScreenView::AgeQueryView);
    EXPECT_EQ(find(screen, "titleLabel")->text, "Please enter your date of birth");
    // Until day, month and year are all chosen, Done stays disabled and the gender choice is left
    // out.
    EXPECT_FALSE(find(screen, "doneButton")->enabled);
    EXPECT_NE(find(screen, "closeButton"), nullptr);
    EXPECT_EQ(find(screen, "genderLabel"), nullptr);

    view.tap("dayButton", -1);
    // Here the row number equals the day or month: row 12 is the 12th and row 3 is March.
    view.tap("dayButton.row", 12);
    view.tap("monthButton", -1);
    view.tap("monthButton.row", 3);
    view.tap("yearButton", -1);
    draw();
    // Rows run from this year down; the picker pages by five rows.
    for (int page = 0; page < 6; ++page)
        view.tap("yearButton.down", -1);
    // Six pages of five rows lead about 30 years back, so any date in the topmost year gives an
    // age well above 13.
    screen = draw();
    ASSERT_TRUE(find(screen, "yearButton.row"));
    // Copied by value, since its text is still needed after screen has been drawn again.
    const DrawnElement year = *find(screen, "yearButton.row");
    view.tap("yearButton.row", year.row);
    screen = draw();
    EXPECT_EQ(find(screen, "dayButton")->text, "12");
    EXPECT_EQ(find(screen, "monthButton")->text, "Mar");
    EXPECT_EQ(find(screen, "yearButton")->text, year.text);
    EXPECT_NE(find(screen, "genderLabel"), nullptr);
    EXPECT_TRUE(find(screen, "doneButton")->enabled);
    view.tap("femaleButton", -1);
    EXPECT_TRUE(find(draw(), "femaleButton")->on);
    view.tap("doneButton", -1);
    // Month and day are padded to two digits: with 1996 picked, the answer would be "1 1996-03-12
    // 2", the last figure being the female choice.
    EXPECT_EQ(answer, "1 " + year.text + "-03-12 2");
    // The login screen is back below it.
    EXPECT_EQ(draw().view, 0);
}

} // namespace
