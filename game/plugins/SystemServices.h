#pragma once

// The application's small native services behind the scripts' calls by name:
// a one-button system alert, the mail hand-off that opens a prepared mailto
// link, the hand-off of URLs opened from outside to the cloud client, and
// the build's version. Main thread only.

#include <functional>
#include <string>

namespace game_plugins
{

// The alert's owner: shows one-button alerts through the platform's alert
// layer; a fatal alert ends the process once the player dismisses it.
class DisplayAlert
{
public:
    using Exit = std::function<void(int status)>;

    explicit DisplayAlert(Exit exit);

    void ShowAlert(const std::string& title, const std::string& message, const std::string& dismissLabel,
                   bool fatal);

    static DisplayAlert& Shared();

private:
    void Dismissed();

    Exit m_Exit;
    bool m_Fatal = false;
};

// The mailto link of a message, each field percent-escaped, so that no field
// can add another field or header; empty when a field is not ASCII.
std::string MailLink(const std::string& recipient, const std::string& subject, const std::string& body);

// Opens the mail link through `open` (one argument, no shell); nothing when
// there is no link.
void SendMail(const std::string& recipient, const std::string& subject, const std::string& body,
              const std::function<bool(const std::string&)>& open);

// The build's version string.
const char* BundleVersion();

} // namespace game_plugins
