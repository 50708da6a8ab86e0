/*
 * Registers the ads routes as scripted answers on a FakeCloud and builds the default banner from a
 * creative served by the same cloud. It runs no server and keeps no request itself: answers go in
 * through FakeCloud::script and the posted forms are read back from the cloud's log. The cloud is
 * held by reference and has to outlive this object.
 */
#include "tests/fake_cloud/FakeAds.h"

namespace fakecloud
{

namespace
{

Answer text(const std::string& body, const std::string& contentType = "application/json")
{
    Answer a;
    a.body = body;
    a.contentType = contentType;
    return a;
}

// The smallest transparent GIF.
const char PIXEL[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00\x00\x00"
                     "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";

} // namespace

FakeAds::FakeAds(FakeCloud& cloud, const std::string& prefix) : m_cloud(cloud), m_prefix(prefix)
{
    // Also sets the default "ad" answer, whose content is the URL of this creative.
    serveBanner("banner.png", "\x89PNG fake banner", "image/png");
    for (const char* path : {"track/image", "track/link", "track/video", "track/download"})
        setAnswers(path, {text("OK", "text/plain")});
    setAnswers("gameList", {text(R"({"gameCount":0,"ttl":24})")});
}

std::string FakeAds::route(const std::string& path) const
{
    return "/" + m_prefix + "/ads/1.0/" + path;
}

// Replaces the route's whole list and starts again at its first answer. The final true makes the
// cloud demand an access token.
void FakeAds::setAnswers(const std::string& path, std::vector<Answer> answers)
{
    m_cloud.script("POST", route(path), std::move(answers), true);
}

std::string FakeAds::serveCreative(const std::string& name, const std::string& bytes, const std::string& contentType)
{
    // The scripted path and the returned URL have to name the same place: prefix "p" and name
    // "a.png" give "/p/creatives/a.png" here and the server's address followed by that path below.
    const std::string path = "/" + m_prefix + "/creatives/" + name;
    m_cloud.script("GET", path, {text(bytes, contentType)});
    return m_cloud.baseUrl(m_prefix) + "/creatives/" + name;
}

void FakeAds::serveBanner(const std::string& name, const std::string& bytes, const std::string& contentType)
{
    const std::string banner = serveCreative(name, bytes, contentType);
    // The URL is pasted into the JSON text without escaping, so `name` must hold no quote or
    // backslash.
    m_bannerAd = R"({"type":"ad","adType":"banner","contentType":"image","adId":"ad-1","linkId":"link-1",)"
                 R"("content":")" +
                 banner + R"("})";
    setAnswers("ad", {text(m_bannerAd)});
}

std::string FakeAds::pixelPath(const std::string& name) const
{
    return "/" + m_prefix + "/pixels/" + name;
}

std::string FakeAds::servePixel(const std::string& name, int status)
{
    // The length is passed explicitly because the image contains zero bytes, at which a plain C
    // string would end. The 1 taken off is the literal's closing zero.
    Answer a = text(std::string(PIXEL, sizeof PIXEL - 1), "image/gif");
    a.status = status;
    m_cloud.script("GET", pixelPath(name), {a});
    return m_cloud.baseUrl(m_prefix) + "/pixels/" + name;
}

std::string FakeAds::vastPath(const std::string& name) const
{
    return "/" + m_prefix + "/vast/" + name;
}

std::string FakeAds::serveVast(const std::string& name, const std::string& xml, int status)
{
    Answer a = text(xml, "application/xml");
    a.status = status;
    m_cloud.script("GET", vastPath(name), {a});
    return m_cloud.baseUrl(m_prefix) + "/vast/" + name;
}

// Requests are logged before their token is checked, so forms answered 401 are in here too.
// Clearing the cloud's log empties this list as well.
std::vector<Pairs> FakeAds::adForms() const
{
    std::vector<Pairs> forms;
    for (const ReceivedRequest& request : m_cloud.received("POST", route("ad")))
        forms.push_back(request.form());
    return forms;
}

} // namespace fakecloud
