#pragma once

// The scheduled local notifications of the application, kept in a file of
// the data home. Scheduling and cancelling write the file at once; TakeDue
// hands out the notifications whose fire date has come and forgets them.

#include "platform/notifications/LocalNotification.h"

#include <filesystem>
#include <vector>

namespace platform
{
class LocalNotificationScheduler
{
public:
    // Reads the file when there is one; an unreadable file is an empty schedule.
    explicit LocalNotificationScheduler(std::filesystem::path file);
    // The schedule in <data home>/Preferences, opened on first use.
    static LocalNotificationScheduler& Shared();
    static void ResetShared();

    void Schedule(const LocalNotification& notification);
    // Removes the scheduled notifications equal in fire date, alert body and badge.
    void Cancel(const LocalNotification& notification);
    void CancelAll();
    const std::vector<LocalNotification>& Scheduled() const { return m_Scheduled; }
    // The notifications due at `now` (reference seconds), in fire-date order.
    std::vector<LocalNotification> TakeDue(double now);

private:
    void Save() const;

    std::filesystem::path m_File;
    std::vector<LocalNotification> m_Scheduled;
};

} // namespace platform
