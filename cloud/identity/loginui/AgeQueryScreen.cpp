#include "cloud/identity/loginui/AgeQueryScreen.h"

#include "cloud/identity/loginui/Dates.h"
#include "cloud/identity/loginui/Localization.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace tmv::loginui
{

namespace
{

std::vector<AgeQueryScreen*>& shownScreens()
{
    static std::vector<AgeQueryScreen*> screens;
    return screens;
}

int index(AgeQueryScreen::Picker picker)
{
    return static_cast<int>(picker);
}

} // namespace

AgeQueryScreen::AgeQueryScreen()
    : m_title(localizedText("norvash_id_age_gender_title", "Please enter your date of birth")),
      m_monthArray(monthArray())
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_currentYear = local.tm_year + 1900;
}

AgeQueryScreen::~AgeQueryScreen()
{
    dismiss();
}

AgeQueryScreen* AgeQueryScreen::shown()
{
    auto& screens = shownScreens();
    return screens.empty() ? nullptr : screens.back();
}

void AgeQueryScreen::setTitleText(const std::string& title)
{
    if (!title.empty())
        m_title = title;
}

void AgeQueryScreen::setRequiresGender(bool required)
{
    m_requiresGender = required;
    chooseGender(m_gender);
}

void AgeQueryScreen::present(const Completed& onCompleted, const Cancelled& onCancelled)
{
    m_onCompleted = onCompleted;
    m_onCancelled = onCancelled;
    if (!m_presented)
        shownScreens().push_back(this);
    m_presented = true;
}

void AgeQueryScreen::dismiss()
{
    if (!m_presented)
        return;
    m_presented = false;
    auto& screens = shownScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

std::string AgeQueryScreen::buttonTitle(Picker picker) const
{
    switch (picker)
    {
    case Picker::Day:
        return m_day ? std::to_string(m_day) : localizedText("norvash_id_date_field_day", "Day");
    case Picker::Month:
        return m_month ? m_monthArray[m_month - 1] : localizedText("norvash_id_date_field_month", "Month");
    case Picker::Year:
    default:
        return m_year ? std::to_string(m_year) : localizedText("norvash_id_date_field_year", "Year");
    }
}

int AgeQueryScreen::rowCount(Picker picker) const
{
    switch (picker)
    {
    case Picker::Day:
        return 32;
    case Picker::Month:
        return static_cast<int>(m_monthArray.size()) + 1;
    case Picker::Year:
    default:
        return m_currentYear - 1898;
    }
}

std::string AgeQueryScreen::rowText(Picker picker, int row) const
{
    if (row <= 0 || row >= rowCount(picker))
        return "";
    switch (picker)
    {
    case Picker::Day:
        return std::to_string(row);
    case Picker::Month:
        return m_monthArray[row - 1];
    case Picker::Year:
    default:
        return std::to_string(m_currentYear - row + 1);
    }
}

bool AgeQueryScreen::pickerOpen(Picker picker) const
{
    return m_open[index(picker)];
}

int AgeQueryScreen::selectedRow(Picker picker) const
{
    switch (picker)
    {
    case Picker::Day:
        return m_day;
    case Picker::Month:
        return m_month;
    case Picker::Year:
    default:
        return m_year == 0 ? 0 : m_currentYear + 1 - m_year;
    }
}

void AgeQueryScreen::tapDateButton(Picker picker)
{
    const bool wasOpen = m_open[index(picker)];
    for (bool& open : m_open)
        open = false;
    m_open[index(picker)] = !wasOpen;
}

void AgeQueryScreen::tapBackground()
{
    for (bool& open : m_open)
        open = false;
}

void AgeQueryScreen::pickRow(Picker picker, int row)
{
    if (row < 0 || row >= rowCount(picker))
        return;
    switch (picker)
    {
    case Picker::Day:
        m_day = row;
        break;
    case Picker::Month:
        m_month = row;
        break;
    case Picker::Year:
        m_year = row == 0 ? 0 : m_currentYear + 1 - row;
        break;
    }
    update();
}

void AgeQueryScreen::update()
{
    const int age = ageFromBirthday(m_day, m_month, m_year);
    m_genderShown = m_day != 0 && m_month != 0 && m_year != 0 && age >= 13;
    bool enabled = validateBirthday(m_day, m_month, m_year);
    if (age >= 13 && m_requiresGender && m_gender == NoGender)
        enabled = false;
    m_doneEnabled = enabled;
}

void AgeQueryScreen::chooseGender(int gender)
{
    m_gender = gender == Male ? Male : gender == Female ? Female : m_gender;
    if (m_requiresGender)
        m_doneEnabled = m_gender != NoGender && validateBirthday(m_day, m_month, m_year);
}

bool AgeQueryScreen::validateBirthday(int day, int month, int year)
{
    if (year > 9999 || !isExistingDate(day, month, year))
        return false;
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return timegm(&date) <= std::time(nullptr);
}

int AgeQueryScreen::ageFromBirthday(int day, int month, int year)
{
    if (day < 1 || month < 1 || year < 1)
        return 0;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const int thisYear = today.tm_year + 1900;
    const int thisMonth = today.tm_mon + 1;
    int age = thisYear - year;
    if (thisMonth < month || (thisMonth == month && today.tm_mday < day))
        --age;
    return age;
}

void AgeQueryScreen::tapDone()
{
    if (!validateBirthday(m_day, m_month, m_year))
        return;
    const int age = ageFromBirthday(m_day, m_month, m_year);
    const int gender = age >= 13 ? m_gender : NoGender;
    char dob[16];
    std::snprintf(dob, sizeof dob, "%04d-%02d-%02d", m_year, m_month, m_day);
    Completed onCompleted = m_onCompleted;
    dismiss();
    if (onCompleted)
        onCompleted(age, dob, gender);
}

void AgeQueryScreen::tapClose()
{
    if (!m_cancellable)
        return;
    Cancelled onCancelled = m_onCancelled;
    dismiss();
    if (onCancelled)
        onCancelled();
}

} // namespace tmv::loginui
