#pragma once

// Calendar rules shared by the registration form and the age prompt.

namespace tmv::loginui
{

inline bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A day that exists in the calendar (year 1 onwards).
inline bool isExistingDate(int day, int month, int year)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

} // namespace tmv::loginui
