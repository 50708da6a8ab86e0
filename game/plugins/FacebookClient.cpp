/*
 * Wraps the active social session in calls that each report through one Answer with an error text
 * and a response text. Graph takes its parameters apart with DecodeForm, and its response passes
 * through AnswerText so that pictures survive as text. The class holds no state of its own: login
 * state and requests belong to the session. An empty error text means that no error was reported,
 * so ErrorText has to return something for every real error.
 */
#include "game/plugins/FacebookClient.h"

#include "cloud/socialnetwork/FacebookService.h"

#include <memory>

namespace game_plugins
{

namespace
{
// Returns -1 for anything but a hex digit, which Decode uses to recognise a broken escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // "%20" gives 2 * 16 + 0 = 32, a space. A "%" without two hex digits after it, as in "5%"
        // or "%zz", is copied unchanged.
        if (c == '+')
            out += ' ';
        else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            out += c;
    }
    return out;
}

// Standard Base64 with padding: three bytes become four digits of six bits each.
std::string Base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts to unsigned char matter: a byte above 127 could otherwise be negative and
        // spill its sign into the upper bits.
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
    }
    // One or two bytes are left over. "M" (77) gives digits 19 and 16 and two pads, "TQ=="; with
    // two bytes left there is one pad.
    if (i < bytes.size())
    {
        const bool two = i + 1 < bytes.size();
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], two ? digits[(n >> 6) & 63] : '=', '='};
    }
    return out;
}

// A picture cannot cross to the scripts as a C string: PNG and JPEG bodies
// go as a data URL, everything else as it came.
std::string AnswerText(const std::string& body)
{
    // rfind with position 0 tests the start of the body alone, without searching the rest.
    if (body.rfind("\x89PNG\r\n\x1a\n", 0) == 0)
        return "data:image/png;base64," + Base64(body);
    if (body.rfind("\xff\xd8\xff", 0) == 0)
        return "data:image/jpeg;base64," + Base64(body);
    return body;
}

std::string ErrorText(const social::OptionalError& error)
{
    if (!error)
        return "";
    const std::string text = error->description();
    // An error without a description still yields text, such as "error 7", because an empty string
    // would read as success.
    return text.empty() ? "error " + std::to_string(error->code) : text;
}
} // namespace

FacebookClient& FacebookClient::Shared()
{
    // Created on the first call and shared by all callers from then on.
    static FacebookClient client;
    return client;
}

std::vector<std::pair<std::string, std::string>> FacebookClient::DecodeForm(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        // The text is split before it is decoded, so an escaped "&" or "=" stays part of its
        // field. Empty items, as in "a=1&&b=2", are skipped.
        const std::string item = text.substr(start, end - start);
        if (!item.empty())
        {
            // The first "=" divides the item: "t=a=b" gives the name "t" and the value "a=b". An
            // item without one becomes a name with an empty value.
            const std::size_t equals = item.find('=');
            if (equals == std::string::npos)
                fields.emplace_back(Decode(item), "");
            else
                fields.emplace_back(Decode(item.substr(0, equals)), Decode(item.substr(equals + 1)));
        }
        start = end + 1;
    }
    return fields;
}

bool FacebookClient::IsLoggedIn() const
{
    return social::FacebookSession::active().isOpen();
}

void FacebookClient::LogIn(const std::string& scope, Answer answer)
{
    std::vector<std::string> permissions;
    std::size_t start = 0;
    while (start < scope.size())
    {
        std::size_t end = scope.find(',', start);
        if (end == std::string::npos)
            end = scope.size();
        // Empty names are dropped, so "a,,b" asks for a and b, and an empty scope asks for no
        // permissions.
        if (end > start)
            permissions.push_back(scope.substr(start, end - start));
        start = end + 1;
    }
    // The session reports again when its token is extended: one answer per login.
    auto answered = std::make_shared<bool>(false);
    social::FacebookSession::active().open(
        permissions, true,
        [answer, answered](int state, const social::OptionalError& error)
        {
            if (*answered)
                return;
            *answered = true;
            // A login that ends without an error and without an open session answers with an empty
            // error and false, so callers must read the text too.
            const bool open = (state & social::FacebookSession::StateOpenBit) != 0 && !error;
            answer(ErrorText(error), open ? "{\"is_logged_in\":true}" : "{\"is_logged_in\":false}");
        });
}

void FacebookClient::LogOut()
{
    social::FacebookSession::active().close(true);
}

void FacebookClient::Graph(const std::string& pathAndQuery, const std::string& method, const std::string& body,
                           Answer answer)
{
    const std::size_t question = pathAndQuery.find('?');
    // Without a "?" the position is npos and substr takes the whole text. The path is passed on
    // undecoded.
    const std::string path = pathAndQuery.substr(0, question);
    social::FormFields parameters;
    if (question != std::string::npos)
        parameters = DecodeForm(pathAndQuery.substr(question + 1));
    // Body fields follow the query's fields, and a name present in both is sent twice.
    for (auto& field : DecodeForm(body))
        parameters.push_back(std::move(field));
    social::FacebookSession::active().graphRequest(
        path, parameters, method,
        [answer](const std::optional<std::string>& text, const social::OptionalError& error)
        { answer(error ? ErrorText(error) : (text ? "" : "no answer"), AnswerText(text.value_or(""))); });
}

void FacebookClient::AppRequest(const std::string& message, Answer answer)
{
    social::FacebookSession::active().appRequestDialog(
        message, "", {},
        [answer](int result, const social::OptionalText& url, const social::OptionalError& error)
        {
            if (error)
                answer(ErrorText(error), "");
            else
                answer(result == 0 ? "" : "not completed", url.value_or(""));
        });
}

} // namespace game_plugins
