/*
 * Shows one-button alerts that may end the process, builds and opens percent-escaped mail links,
 * and reports the build's version. DisplayAlert keeps the fatal flag from ShowAlert until the
 * alert's callback reads it in Dismissed. MailLink returns an empty link for a field it cannot
 * escape, which SendMail takes as the sign to open nothing.
 */
#include "game/plugins/SystemServices.h"

#include "platform/views/Alert.h"

#include <cstdlib>

#ifndef GAME_BUNDLE_VERSION
// Used only when the build does not define the version itself.
#define GAME_BUNDLE_VERSION "0.0.0"
#endif

namespace game_plugins
{
namespace
{

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Every byte but the unreserved ones escaped; false for a non-ASCII text.
bool PercentEscape(const std::string& text, std::string& escaped)
{
    static const char kHex[] = "0123456789ABCDEF";
    escaped.clear();
    for (unsigned char c : text)
    {
        // On this return `escaped` holds only the part before the offending byte, so a caller has
        // to discard it.
        if (c >= 0x80)
            return false;
        if (IsUnreserved(c))
        {
            escaped += static_cast<char>(c);
            continue;
        }
        // The high four bits pick the first digit, the low four the second: '&' is 0x26 and
        // becomes "%26".
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0xF];
    }
    return true;
}
} // namespace

DisplayAlert::DisplayAlert(Exit exit) : m_Exit(std::move(exit))
{
}

DisplayAlert& DisplayAlert::Shared()
{
    static DisplayAlert shared([](int status) { std::exit(status); });
    return shared;
}

void DisplayAlert::ShowAlert(const std::string& title, const std::string& message, const std::string& dismissLabel,
                             bool fatal)
{
    m_Fatal = fatal;
    platform::ShowAlert({title, message, {dismissLabel}}, [this](int) { Dismissed(); });
}

void DisplayAlert::Dismissed()
{
    if (m_Fatal)
        m_Exit(0);
}

std::string MailLink(const std::string& recipient, const std::string& subject, const std::string& body)
{
    std::string to;
    std::string escapedSubject;
    std::string escapedBody;
    if (!PercentEscape(recipient, to) || !PercentEscape(subject, escapedSubject) || !PercentEscape(body, escapedBody))
        return {};
    std::string link = "mailto:?to=" + to + "&subject=" + escapedSubject + "&body=" + escapedBody;
    return link;
}

void SendMail(const std::string& recipient, const std::string& subject, const std::string& body,
              const std::function<bool(const std::string&)>& open)
{
    const std::string link = MailLink(recipient, subject, body);
    if (!link.empty())
        open(link);
}

const char* BundleVersion()
{
    return GAME_BUNDLE_VERSION;
}

} // namespace game_plugins
