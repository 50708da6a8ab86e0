// The messaging service's answers: every reader either returns a value
// that keeps the readers' promises or throws CloudServiceException with
// code -2 (or -1 for a permission entry without an account), nothing else.
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/messaging/MessagingJsonParser.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{

using tmv::messaging::Message;
using Parser = tmv::messaging::MessagingJsonParser;

void checkMessage(const Message& message)
{
    // An empty type, id or sender id fails the run, so a reader has to refuse such a message
    // rather than return it.
    if (message.getType().empty() || message.getId().empty() || message.getSenderId().empty())
        std::abort();
}

// Runs one reader and swallows only the allowed refusals. An exception of another type escapes and
// ends the run. The checks inside a reader call abort, which is no exception, so this catch cannot
// hide them.
void read(const std::function<void()>& reader)
{
    try
    {
        reader();
    }
    catch (const tmv::CloudServiceException& e)
    {
        if (e.getCode() != -2 && e.getCode() != -1)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each reader runs in its own call, so a refusal by one does not keep the same text from the
    // next.
    read(
        [&]
        {
            for (const Message& message : Parser::toMessages(text))
                checkMessage(message);
        });
    read([&] { checkMessage(Parser::toMessage(text)); });
    read(
        [&]
        {
            const Message reply = Parser::toResponse(text);
            checkMessage(reply);
            // A reply must not carry "request" in its metadata, on top of the checks for a plain
            // message.
            if (reply.getMetadata().count("request"))
                std::abort();
        });
    // The id itself is not checked, only how the reader fails.
    read([&] { Parser::toMessageId(text); });
    read(
        [&]
        {
            const tmv::messaging::ActorInfo info = Parser::toActorInfo(text);
            if (info.getOwnerAccountId().empty() || info.getEntitySize() < 0)
                std::abort();
        });
    return 0;
}
