#pragma once

// The age and gender prompt without drawing: three pickers (row 0 of each
// means "not chosen"), a gender choice offered from the age of 13, a done
// button enabled only for an existing date that is not in the future, and
// a close button when the prompt is cancellable. A scripted player finds
// the prompt on screen with AgeQueryScreen::shown().

#include <functional>
#include <string>
#include <vector>

namespace tmv::loginui
{

class AgeQueryScreen
{
public:
    enum Gender
    {
        NoGender = 0,
        Male = 1,
        Female = 2,
    };
    enum class Picker
    {
        Day,
        Month,
        Year
    };
    // (age, date of birth "YYYY-MM-DD", gender number)
    using Completed = std::function<void(int, const std::string&, int)>;
    using Cancelled = std::function<void()>;

    AgeQueryScreen();
    ~AgeQueryScreen();
    AgeQueryScreen(const AgeQueryScreen&) = delete;
    AgeQueryScreen& operator=(const AgeQueryScreen&) = delete;

    // The prompt on screen, or null.
    static AgeQueryScreen* shown();

    void setCancellable(bool cancellable) { m_cancellable = cancellable; }
    // An empty text keeps the default title.
    void setTitleText(const std::string& title);
    void setRequiresGender(bool required);
    void present(const Completed& onCompleted, const Cancelled& onCancelled);
    void dismiss();

    // Player.
    void tapDateButton(Picker picker);
    void pickRow(Picker picker, int row);
    void tapBackground();
    void chooseGender(int gender);
    void tapDone();
    void tapClose();

    // Screen.
    const std::string& title() const { return m_title; }
    std::string buttonTitle(Picker picker) const;
    int rowCount(Picker picker) const;
    std::string rowText(Picker picker, int row) const;
    bool pickerOpen(Picker picker) const;
    // The row of the picker's current choice (0: none chosen).
    int selectedRow(Picker picker) const;
    bool genderShown() const { return m_genderShown; }
    bool doneEnabled() const { return m_doneEnabled; }
    bool closeShown() const { return m_cancellable; }
    int gender() const { return m_gender; }

    // An existing date, not later than today (GMT).
    static bool validateBirthday(int day, int month, int year);
    // Whole years from the local midnight of the date to now.
    static int ageFromBirthday(int day, int month, int year);

private:
    void update();

    std::string m_title;
    bool m_cancellable = false;
    bool m_requiresGender = false;
    int m_currentYear;
    std::vector<std::string> m_monthArray;
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
    bool m_open[3] = {false, false, false};
    bool m_genderShown = false;
    bool m_doneEnabled = false;
    int m_gender = NoGender;
    bool m_presented = false;
    Completed m_onCompleted;
    Cancelled m_onCancelled;
};

} // namespace tmv::loginui
