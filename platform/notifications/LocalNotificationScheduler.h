#pragma once

// The scheduled local notifications of the application, kept in a file of
// the data home. Scheduling and cancelling write the file at once; TakeDue
// hands out the notifications whose fire date has come and forgets them.

#include "platform/notifications/LocalNotification.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform
{
class LocalNotificationScheduler
{
public:
    // Reads the file when there is one. A file that cannot be read, whole or
    // in part, is moved aside ("<file>.unreadable-<time>") with one warning;
    // what could be read of it stays scheduled. One that cannot be moved is
    // never written over.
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
    void KeepDamagedFileAside(const std::string& why, std::size_t damaged);

    std::filesystem::path m_File;
    std::vector<LocalNotification> m_Scheduled;
    bool m_Damaged = false; // a damaged file is still in place: writing would lose it
};

} // namespace platform
