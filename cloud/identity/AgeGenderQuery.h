#pragma once

// The age and gender prompt as the game's scripts open it: the result (age
// in whole years, date of birth "YYYY-MM-DD", gender "male", "female" or
// "") or the cancellation. From the age of 13 the date of birth and the
// gender are kept in the registry ("id"/"dob", "id"/"gender"); younger
// players' answers are stored nowhere. Neither ever reaches a log line.

#include <functional>
#include <memory>
#include <string>

namespace tmv
{

namespace loginui
{
class AgeQueryScreen;
}

class AgeGenderQuery
{
public:
    using Completed = std::function<void(int, const std::string&, const std::string&)>;
    using Cancelled = std::function<void()>;

    AgeGenderQuery(bool cancellable, const std::string& title);
    ~AgeGenderQuery();
    AgeGenderQuery(const AgeGenderQuery&) = delete;
    AgeGenderQuery& operator=(const AgeGenderQuery&) = delete;

    void show(const Completed& onCompleted, const Cancelled& onCancelled);

private:
    std::unique_ptr<loginui::AgeQueryScreen> m_screen;
};

} // namespace tmv
