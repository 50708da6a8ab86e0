/*
 * Performs one HTTP exchange per call, either blocking or on a detached thread that posts the
 * answer through dispatchMain. The same form encoding serves the query of a GET and the body of a
 * POST. A std::exception from the HTTP layer becomes transportError in the answer, so callers
 * check that field and need no try block.
 */
#include "cloud/socialnetwork/NetworkTransport.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/net/HttpRequest.h"

#include <cctype>
#include <thread>

namespace social
{

std::string percentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because isalnum needs a non-negative value and the shift must
    // give an index from 0 to 15. A space (0x20) becomes %20, and the two UTF-8 bytes C3 A9 become
    // %C3%A9.
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const FormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields)
    {
        if (!out.empty())
            out += '&';
        out += percentEncode(name) + "=" + percentEncode(value);
    }
    return out;
}

HttpAnswer sendHttpNow(const HttpCall& call)
{
    HttpAnswer answer;
    try
    {
        lang::Ptr<net::HttpRequest> request(new net::HttpRequest());
        request->setTimeout(call.timeoutMs);
        for (const std::string& header : call.headers)
            request->setHeader(header);
        net::HttpResponse response;
        if (call.method == "POST")
        {
            request->setHeader("Content-Type: application/x-www-form-urlencoded");
            response = request->post(call.url, call.rawBody.empty() ? formEncode(call.parameters) : call.rawBody);
        }
        else
        {
            const std::string query = formEncode(call.parameters);
            response = request->get(query.empty() ? call.url : call.url + "?" + query);
        }
        answer.status = response.status;
        answer.body = response.body;
        answer.hasBody = !response.body.empty();
    }
    catch (const std::exception& e)
    {
        answer.transportError = makeError("Transport", -1);
        answer.transportError->userInfo["description"] = e.what();
    }
    return answer;
}

void sendHttp(const HttpCall& call, std::function<void(const HttpAnswer&)> onAnswer)
{
    // The call and the callback move into the thread by value, since this function returns at once
    // and references to its arguments would dangle.
    std::thread(lang::heldFromNow(
                    [call, onAnswer = std::move(onAnswer)]
                    {
                        HttpAnswer answer = sendHttpNow(call);
                        dispatchMain([onAnswer, answer] { onAnswer(answer); });
                    }))
        .detach();
}

} // namespace social
