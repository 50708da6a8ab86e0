#pragma once

// Shared by the identity tests: a temporary data home, the fake cloud with
// the device access and session routes for one client, and identity
// services made against it.

#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/identity/HalveryIdentity.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <memory>
#include <string>

namespace identitytest
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;

inline fakecloud::Answer answer(int status, const std::string& body = "")
{
    fakecloud::Answer a;
    a.status = status;
    a.body = body;
    return a;
}

class IdentityFixture : public ::testing::Test
{
protected:
    IdentityFixture()
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        cloud.serveSessions("api", CLIENT_ID, CLIENT_SECRET);
    }

    tmv::HalveryIdentityParams params(const std::string& secret = CLIENT_SECRET) const
    {
        tmv::HalveryIdentityParams p;
        p.serverUrl = cloud.baseUrl("api");
        p.clientId = CLIENT_ID;
        p.clientVersion = "1.0";
        p.clientSecret = secret;
        return p;
    }

    std::unique_ptr<tmv::HalveryIdentity> makeIdentity(const std::string& secret = CLIENT_SECRET) const
    {
        return std::make_unique<tmv::HalveryIdentity>(params(secret));
    }

    std::string sessionPath() const { return std::string("/api/session/1/apps/") + CLIENT_ID + "/sessions"; }
    std::string identityPath(const std::string& versionAndPath) const { return "/api/identity/" + versionAndPath; }

    cloudtest::TempHome home;
    fakecloud::FakeCloud cloud;
};

} // namespace identitytest
