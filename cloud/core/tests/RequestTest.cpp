/*
 * Pins down how requests are put together before anything is sent: URL and query, header lines,
 * bodies, form parameters and exception codes. No server is involved, since the results are read
 * straight from the objects. The last tests turn a HalveryRequest into a plain Request with the
 * help of an identity, which supplies the server URL and the client id.
 */
#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"

#include <gtest/gtest.h>

namespace
{

using tmv::HeaderSet;
using tmv::ParameterList;

// The one-letter server URL and client id keep the expected URLs short. Building a request needs
// no token, so fetching does nothing.
class FixedIdentity : public tmv::Identity
{
public:
    void fetchTokens() override {}
    std::string getServerUrl() override { return "B"; }
    std::string getDistributionChannel() override { return "Apple"; }
    std::string getClientId() override { return "C"; }
    int hasCapability(int) override { return 1; }
};

TEST(RequestTest, QueryStringFollowsTheUrlOnlyWithParameters)
{
    tmv::Request request("u");
    EXPECT_EQ(request.getUrl(), "u");
    request.addParameter({"a", "1"});
    request.addParameter({"b", ""});
    // A parameter with an empty value keeps its equals sign.
    EXPECT_EQ(request.getUrl(), "u?a=1&b=");
    tmv::Request withQuery("u?x=1");
    withQuery.addParameter({"", "v w"});
    EXPECT_EQ(withQuery.getUrl(), "u?x=1?=v%20w");
}

TEST(RequestTest, HeaderLinesAreASortedSetWhoseCaseMatters)
{
    tmv::Request request("u");
    request.addHeader("X-B: 1");
    request.addHeader("X-A: 2");
    request.addHeader("X-A: 2");
    request.addHeader("Content-type: a");
    request.addHeader("Content-Type: a");
    // Five lines go in and four remain, as the repeated "X-A: 2" is dropped. Comparison is by
    // character code, so "Content-Type" and "Content-type" are different lines and the capital T
    // sorts first.
    EXPECT_EQ(request.getHeaders(), (HeaderSet{"Content-Type: a", "Content-type: a", "X-A: 2", "X-B: 1"}));
    EXPECT_EQ(*request.getHeaders().begin(), "Content-Type: a");
}

TEST(RequestTest, BodiesAppendAndUniteTheirLines)
{
    util::JSON object;
    object["a"] = 1;
    const std::string text = "xyz";
    tmv::Request request("u");
    request.setBody(tmv::JsonBody(object));
    // Despite its name, setBody() adds to what is there: the contents are joined in call order and
    // the header lines of both bodies are kept.
    request.setBody(tmv::PlainBody(text));
    EXPECT_EQ(request.getBody(), "{\"a\":1}xyz");
    EXPECT_EQ(request.getHeaders(), (HeaderSet{"Content-type: application/json", "Content-type: text/plain"}));

    // The length is given explicitly because a plain literal would stop at the zero byte in the
    // middle.
    const tmv::ProtoBufBody proto(std::string("\x01\x00\x02", 3));
    const tmv::CompressGzip gzip(proto);
    EXPECT_EQ(gzip.getContent(), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(gzip.getHeaders(), (HeaderSet{"Content-Encoding: gzip", "Content-Type: application/protobuf"}));

    ParameterList form;
    tmv::addFormParameter(form, "k y", "v&1");
    // The space becomes %20 and the ampersand %26; a bare ampersand would split the value into two
    // parameters.
    EXPECT_EQ(tmv::FormDataBody(form).getContent(), "k%20y=v%261");
    EXPECT_EQ(tmv::FormDataBody(form).getHeaders(), (HeaderSet{"Content-type: application/x-www-form-urlencoded"}));
}

TEST(RequestTest, CopiesShareNothing)
{
    tmv::Request first("u");
    first.addHeader("A: 1");
    tmv::Request copy(first);
    copy.addHeader("B: 2");
    copy.setUrl("v");
    EXPECT_EQ(first.getHeaders().size(), 1u);
    EXPECT_EQ(first.getUrl(), "u");
}

TEST(RequestTest, FormParameterFunctions)
{
    ParameterList list{{"k", "1"}, {"k", "2"}};
    // Overwrites the value of both matching entries and keeps the duplicates; a key that is not in
    // the list is appended at the end.
    tmv::setFormParameter(list, "k", "3");
    EXPECT_EQ(list, (ParameterList{{"k", "3"}, {"k", "3"}}));
    ParameterList other{{"a", "1"}};
    tmv::setFormParameter(other, "k", "3");
    EXPECT_EQ(other, (ParameterList{{"a", "1"}, {"k", "3"}}));

    // An empty list gives a null value, not an empty object.
    EXPECT_TRUE(tmv::formParametersToJSON({}).isNull());
    const util::JSON json = tmv::formParametersToJSON({{"a", "1"}, {"a", "2"}});
    // An object holds one value per key, so the later duplicate wins.
    EXPECT_EQ(json.toString(), "{\"a\":\"2\"}");
}

TEST(RequestTest, ExceptionFromMessageAloneHasCodeMinusOne)
{
    // -1 marks a failure without an HTTP status, which keeps it apart from real status codes.
    EXPECT_EQ(tmv::CloudServiceException("m").getCode(), -1);
    EXPECT_EQ(tmv::CloudServiceException("m", 404).getCode(), 404);
    EXPECT_EQ(tmv::CloudServiceNorvashLoginRequiredException("m").getCode(), -1);
}

TEST(HalveryRequestTest, BuildsUrlFromServerServiceVersionAndPath)
{
    lang::Ptr<FixedIdentity> identity = new FixedIdentity;
    struct Case
    {
        tmv::HalveryRequest request;
        std::string url;
    };
    // Two cases to watch: an empty path still leaves the slash after the version, and the identity
    // service uses version 2.0 for "time" but 3.0 for the other two paths.
    const Case cases[] = {
        {tmv::StorageRequest("p/q"), "B/storage/1.0/p/q"},
        {tmv::HalveryRequest("s", "1", ""), "B/s/1/"},
        {tmv::IdentityRequest("time"), "B/identity/2.0/time"},
        {tmv::IdentityRequest("REFRESH"), "B/identity/3.0/REFRESH"},
        {tmv::IdentityRequest("profile/own"), "B/identity/3.0/profile/own"},
        {tmv::NotificationRequest("x"), "B/push/1.0/x"},
        {tmv::OldAssetRequest("x"), "B/assets/2.0/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.request.buildRequest(*identity).getUrl(), c.url);
    EXPECT_EQ(tmv::NewAssetRequest("list").buildRequest(*identity).getUrl(), "B/moxtern/1/apps/C/list");
}

TEST(HalveryRequestTest, TimeoutParametersAndBodyCarryOver)
{
    lang::Ptr<FixedIdentity> identity = new FixedIdentity;
    tmv::HalveryRequest request("s", "1", "p");
    // 0 is also the value when no timeout was ever set, so unset and explicitly 0 cannot be told
    // apart.
    EXPECT_EQ(request.buildRequest(*identity).getTimeout(), 0);
    request.setTimeout(0);
    EXPECT_EQ(request.buildRequest(*identity).getTimeout(), 0);
    request.setTimeout(30);
    request.addParameter({"a", "1"});
    request.addParameter({"b", "2"});
    const std::string one = "x", two = "y";
    request.setBody(tmv::PlainBody(one));
    request.setBody(tmv::PlainBody(two));
    const tmv::Request built = request.buildRequest(*identity);
    EXPECT_EQ(built.getTimeout(), 30);
    EXPECT_EQ(built.getUrl(), "B/s/1/p?a=1&b=2");
    EXPECT_EQ(built.getBody(), "xy");
    // Building works on a copy: the inner request still has its placeholder URL afterwards, so the
    // same object can be built again for another identity.
    EXPECT_EQ(request.getRequest().getUrl(), "URL_NOT_SET?a=1&b=2");
}

} // namespace
