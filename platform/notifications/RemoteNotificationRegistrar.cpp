#include "platform/notifications/RemoteNotificationRegistrar.h"

#include "platform/foundation/DataHome.h"

#include <cstdio>
#include <random>

namespace platform
{
namespace
{
constexpr std::size_t kTokenBytes = 32;
constexpr char kTokenFile[] = "RemoteNotificationDeviceToken";
// The token in hex is 64 bytes; a kept file longer than this is not one.
constexpr std::size_t kTokenFileLimit = 4096;

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[3];
    for (std::uint8_t byte : bytes)
    {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// A kept token that is not exactly the token's length in hex is replaced.
bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() != kTokenBytes * 2)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        unsigned value = 0;
        for (std::size_t j = i; j < i + 2; ++j)
        {
            const char c = text[j];
            if (c >= '0' && c <= '9')
                value = value * 16 + unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value = value * 16 + unsigned(c - 'a' + 10);
            else
                return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}
} // namespace

std::vector<std::uint8_t> DeviceTokenOfDataHome(std::string* error)
{
    const std::filesystem::path file = PreferencesFolder() / kTokenFile;
    std::vector<std::uint8_t> token;
    {
        std::string text;
        std::string why;
        const KeptFileRead read = ReadKeptFile(file, kTokenFileLimit, text, why);
        if (read == KeptFileRead::kRead && FromHex(Trimmed(text), token))
            return token;
        if (read == KeptFileRead::kRefused)
            std::fprintf(stderr, "The device token file %s is not read: %s; a new token replaces it\n",
                         file.string().c_str(), why.c_str());
    }
    std::random_device entropy;
    token.resize(kTokenBytes);
    for (std::uint8_t& byte : token)
        byte = static_cast<std::uint8_t>(entropy());
    const std::string text = ToHex(token);
    if (!EnsureFolder(file.parent_path()) || !WritePrivateFile(file, text.data(), text.size()))
    {
        if (error)
            *error = "the device token cannot be kept in the data home";
        return {};
    }
    return token;
}

RemoteNotificationRegistrar& RemoteNotificationRegistrar::Shared()
{
    static RemoteNotificationRegistrar registrar;
    return registrar;
}

void RemoteNotificationRegistrar::Register(std::uint32_t types)
{
    m_Types = types;
    m_Registered = true;
    std::string error;
    std::vector<std::uint8_t> token = DeviceTokenOfDataHome(&error);
    if (token.empty())
        m_Answer = RemoteRegistrationAnswer{true, {}, std::move(error)};
    else
        m_Answer = RemoteRegistrationAnswer{false, std::move(token), {}};
    m_HasAnswer = true;
}

void RemoteNotificationRegistrar::Unregister()
{
    m_Types = 0;
    m_Registered = false;
    m_HasAnswer = false;
}

void RemoteNotificationRegistrar::InjectDeviceToken(std::vector<std::uint8_t> token)
{
    m_Answer = RemoteRegistrationAnswer{false, std::move(token), {}};
    m_HasAnswer = true;
}

void RemoteNotificationRegistrar::InjectError(std::string description)
{
    m_Answer = RemoteRegistrationAnswer{true, {}, std::move(description)};
    m_HasAnswer = true;
}

void RemoteNotificationRegistrar::Poll()
{
    if (!m_HasAnswer || !m_Registered)
        return;
    m_HasAnswer = false;
    if (m_Receiver)
        m_Receiver(m_Answer);
}

void RemoteNotificationRegistrar::Reset()
{
    *this = RemoteNotificationRegistrar{};
}

} // namespace platform
