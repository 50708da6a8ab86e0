#pragma once

// The ads service of the fake cloud below a prefix, version "1.0": "ad",
// "track/image", "track/link", "track/video", "track/download" and
// "gameList", each a form POST that needs an honoured access token. By
// default "ad" answers an image banner whose content is served here, the
// tracking routes answer "OK" and "gameList" names no app for 24 hours;
// tests replace any answer with setAnswers. Creatives and outside
// tracking pixels are served under "<prefix>/creatives/" and
// "<prefix>/pixels/" (plain GET, no token), VAST documents under
// "<prefix>/vast/".

#include "tests/fake_cloud/FakeCloud.h"

#include <string>
#include <vector>

namespace fakecloud
{

class FakeAds
{
public:
    FakeAds(FakeCloud& cloud, const std::string& prefix);

    // "/<prefix>/ads/1.0/<path>", the path the client posts to.
    std::string route(const std::string& path) const;
    void setAnswers(const std::string& path, std::vector<Answer> answers);

    // Serves the bytes at "<prefix>/creatives/<name>"; returns its URL.
    std::string serveCreative(const std::string& name, const std::string& bytes,
                              const std::string& contentType = "application/octet-stream");
    // A 1x1 GIF at "<prefix>/pixels/<name>" answering `status`; returns its URL.
    std::string servePixel(const std::string& name, int status = 200);
    std::string pixelPath(const std::string& name) const;

    // Serves a VAST document at "<prefix>/vast/<name>" answering `status`;
    // returns its URL.
    std::string serveVast(const std::string& name, const std::string& xml, int status = 200);
    std::string vastPath(const std::string& name) const;

    // Serves the bytes as a creative and makes them the image banner of the
    // default "ad" answer.
    void serveBanner(const std::string& name, const std::string& bytes, const std::string& contentType);
    // The default "ad" answer's body (the image banner).
    const std::string& bannerAd() const { return m_bannerAd; }

    // The form fields of every "ad" request, in order.
    std::vector<Pairs> adForms() const;

private:
    FakeCloud& m_cloud;
    std::string m_prefix;
    std::string m_bannerAd;
};

} // namespace fakecloud
