#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/messaging/MessagingJsonParser.h"
#include "cloud/messaging/internal/MessagingClientImpl.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using tmv::CloudServiceException;
using tmv::messaging::ActorHandle;
using tmv::messaging::ActorInfo;
using tmv::messaging::ActorPermissions;
using tmv::messaging::Message;
using tmv::messaging::MessagingClientImpl;
using Parser = tmv::messaging::MessagingJsonParser;

// The code and text of the exception the call throws.
std::pair<int, std::string> failure(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const CloudServiceException& e)
    {
        return {e.getCode(), e.what()};
    }
    return {0, "no exception"};
}

const char MALFORMED[] = "MessagingJsonParser: Malformed JSON response.";

TEST(ActorTypes, HandlesAreValuesAndNameTheirActorPath)
{
    const ActorHandle empty;
    EXPECT_EQ(empty.getType(), "");
    EXPECT_EQ(empty.getId(), "");
    ActorHandle own("u", "");
    EXPECT_EQ(MessagingClientImpl::getActorPath(own), "actor/u");
    ActorHandle copy = own;
    copy.setId("42");
    EXPECT_EQ(own.getId(), "");
    EXPECT_EQ(MessagingClientImpl::getActorPath(copy), "actor/u-42");
    EXPECT_EQ(MessagingClientImpl::getMessagePath(copy), "actor/u-42/message");
    // Script texts cannot add path segments or queries.
    EXPECT_EQ(MessagingClientImpl::getMessagePath(ActorHandle("a/b", "../x?y")), "actor/a%2Fb-..%2Fx%3Fy/message");
}

TEST(ActorTypes, PermissionsKeepTheFirstLevelAndRefuseBadArguments)
{
    ActorPermissions permissions;
    permissions.setPermission("a", ActorPermissions::Read);
    permissions.setPermission("a", ActorPermissions::ReadWrite);
    permissions.setPermission("b", ActorPermissions::None);
    EXPECT_EQ(permissions.getPermissions(),
              (std::map<std::string, ActorPermissions::Permission>{{"a", ActorPermissions::Read},
                                                                   {"b", ActorPermissions::None}}));
    for (int bad : {4, -1})
        EXPECT_EQ(failure([&] { permissions.setPermission("c", bad); }),
                  (std::pair<int, std::string>(-1, "ActorPermission::setPermission: Invalid 'permissions' parameter.")));
    EXPECT_EQ(failure([&] { permissions.setPermission("", 1); }),
              (std::pair<int, std::string>(-1, "ActorPermission::setPermission: Invalid 'accountId' parameter.")));

    ActorInfo info("owner", {}, {}, permissions, "", 3);
    ActorInfo copy = info;
    copy.getPermissions().setPermission("z", ActorPermissions::Write);
    EXPECT_EQ(info.getPermissions().getPermissions().size(), 2u);
    EXPECT_EQ(copy.getPermissions().getPermissions().size(), 3u);
}

TEST(MessagingTypes, MessagesRefuseEmptyContentAndCopyDeeply)
{
    EXPECT_EQ(failure([] { Message m(""); }),
              (std::pair<int, std::string>(-1, "Message::Message: Invalid 'content' argument.")));
    auto original = std::make_unique<Message>("x");
    EXPECT_EQ(original->getType(), "");
    EXPECT_EQ(original->getTimestamp(), 0);
    const Message copy = *original;
    original->setId("m1");
    EXPECT_EQ(copy.getId(), "");
    original.reset();
    EXPECT_EQ(copy.getContent(), "x");
}

TEST(MessagingJsonParser, FetchAnswersReadEveryMemberOfAMessage)
{
    const std::vector<Message> messages = Parser::toMessages(
        R"({"messages":[{"cursor":"c1","message":{"class":"chat","id":"m1","from":"f","sender":null,
        "content":"hi","timestamp":1999,"priority":5,"extra":{"a":[1]},"note":"n"}},
        {"cursor":"c2","message":{"class":"c","id":"m2","from":"g","sender":"s","content":7,"timestamp":-1999}}]})");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].getType(), "chat");
    EXPECT_EQ(messages[0].getCursor(), "c1");
    EXPECT_EQ(messages[0].getSenderId(), "f");
    EXPECT_EQ(messages[0].getCreatorId(), "");
    EXPECT_EQ(messages[0].getTimestamp(), 1);
    EXPECT_EQ(messages[0].getMetadata(),
              (std::map<std::string, std::string>{{"extra", R"({"a":[1]})"}, {"note", "n"}, {"priority", "5"}}));
    EXPECT_EQ(messages[1].getCreatorId(), "s");
    EXPECT_EQ(messages[1].getContent(), "");
    EXPECT_EQ(messages[1].getTimestamp(), -1);
    EXPECT_TRUE(Parser::toMessages(R"({"messages":[]})").empty());
}

TEST(MessagingJsonParser, UnreadableAnswersFailWithMinusTwo)
{
    const struct
    {
        std::function<void()> read;
        std::string text; // "" for the JSON reader's own text
    } cases[] = {
        {[] { Parser::toMessages("{}"); }, ""},
        {[] { Parser::toMessages("not json"); }, ""},
        {[] { Parser::toMessage(R"({"cursor":"c","message":{"class":"c","id":"i"}})"); }, MALFORMED},
        {[] { Parser::toMessage(R"({"cursor":"c","message":{"class":"c","id":"i","from":"f","timestamp":"1"}})"); },
         ""},
        {[] { Parser::toResponse(R"({"response":{"class":"c","id":"i"}})"); }, MALFORMED},
        {[] { Parser::toMessageId("{}"); }, ""},
        {[] { Parser::toMessageId("[]"); }, ""},
        {[] { Parser::toActorId(R"({"id":3})"); }, ""},
        {[] { Parser::toActorInfo(R"({"ownerAccountId":"o","entitySize":-1})"); }, MALFORMED},
        {[] { Parser::toActorInfo(R"({"entitySize":1})"); }, MALFORMED},
        {[] { Parser::toActorInfo(R"({"ownerAccountId":null})"); }, MALFORMED},
        {[] { Parser::toActorInfo("[]"); }, ""},
    };
    for (const auto& c : cases)
    {
        const auto [code, text] = failure(c.read);
        EXPECT_EQ(code, -2) << text;
        if (!c.text.empty())
        {
            EXPECT_EQ(text, c.text);
        }
    }
    EXPECT_NE(failure([] { Parser::toMessages("{}"); }).second.find("messages"), std::string::npos);
}

TEST(MessagingJsonParser, AskRepliesDropTheirRequestMember)
{
    const Message reply =
        Parser::toResponse(R"({"id":"m","response":{"class":"c","id":"r","from":"f","request":"q","x":"y"}})");
    EXPECT_EQ(reply.getId(), "r");
    EXPECT_EQ(reply.getCursor(), "");
    EXPECT_EQ(reply.getMetadata(), (std::map<std::string, std::string>{{"x", "y"}}));
}

TEST(MessagingJsonParser, ActorDescriptionsAreReadWithTheirPermissions)
{
    const ActorInfo info = Parser::toActorInfo(
        R"({"ownerAccountId":"o","relations":[{"name":"n","owner":"a"},{"name":"n","owner":"b"}],
        "properties":{"p":"v"},"permissions":[{"attributes":"x","accountId":"a"},{"attributes":"rw","accountId":"a"},
        {"attributes":"w","accountId":"b"}],"metadata":null,"other":1})");
    EXPECT_EQ(info.getOwnerAccountId(), "o");
    EXPECT_EQ(info.getEntitySize(), 0);
    EXPECT_EQ(info.getRelations(), (std::map<std::string, std::string>{{"n", "a"}}));
    EXPECT_EQ(info.getProperties(), (std::map<std::string, std::string>{{"p", "v"}}));
    EXPECT_EQ(info.getPermissions().getPermissions(),
              (std::map<std::string, ActorPermissions::Permission>{{"a", ActorPermissions::None},
                                                                   {"b", ActorPermissions::Write}}));
    EXPECT_EQ(failure([] { Parser::toActorInfo(R"({"ownerAccountId":"o","permissions":[{"attributes":"r",
        "accountId":""}]})"); }),
              (std::pair<int, std::string>(-1, "ActorPermission::setPermission: Invalid 'accountId' parameter.")));
}

TEST(MessagingJsonParser, CreateBodiesCarryOnlyWhatWasGiven)
{
    ActorPermissions permissions;
    EXPECT_EQ(Parser::toCreateActorJson(permissions, "", 0, -5).toString(), R"({"permissions":[]})");
    permissions.setPermission("b", ActorPermissions::Read);
    permissions.setPermission("a", ActorPermissions::ReadWrite);
    permissions.setPermission("c", ActorPermissions::Write);
    EXPECT_EQ(Parser::toCreateActorJson(permissions, "meta", 5, 7).toString(),
              R"({"metadata":"meta","permissions":[{"accountId":"a","attributes":"rw"},)"
              R"({"accountId":"b","attributes":"r"},{"accountId":"c","attributes":"w"}],"timeToWrite":7,"ttl":5})");
}

} // namespace
