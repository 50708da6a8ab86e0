/*
 * Gives a social service test a clean environment and turns the asynchronous request call into one
 * that returns its answer. The fixture clears the shared singletons on the way in and out, and
 * points the sandbox at the fake cloud in between. A test passes a service and a request to the
 * helper, which pumps until the handler has run.
 */
#pragma once

// Shared by the social service tests: a temporary data home, the fake cloud
// with the networks' APIs, the sandbox pointed at them, a fresh service
// manager, the log, and a pump for the main-thread answers.

#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/socialnetwork/BaseSocialService.h"
#include "cloud/socialnetwork/FacebookService.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/socialnetworks/SocialSandbox.h"
#include "tests/fake_cloud/FakeSocialNetworks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace socialtest
{

using platform::socialnetworks::Sandbox;

// Counts the two login notifications.
class NotificationCounter
{
public:
    // Counting starts at construction, so create the counter before the login or logout to be
    // observed.
    NotificationCounter()
    {
        auto& center = social::NotificationCenter::defaultCenter();
        m_ids.push_back(center.addObserver(social::SocialServiceLoggedInNotification,
                                           [this](const std::string&, social::BaseSocialService*) { ++loggedIn; }));
        m_ids.push_back(center.addObserver(social::SocialServiceDidLogoutNotification,
                                           [this](const std::string&, social::BaseSocialService*) { ++loggedOut; }));
    }
    ~NotificationCounter()
    {
        // The observers capture this object, so they must be gone before it is.
        for (int id : m_ids)
            social::NotificationCenter::defaultCenter().removeObserver(id);
    }
    int loggedIn = 0;
    int loggedOut = 0;

private:
    std::vector<int> m_ids;
};

class SocialFixture : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the temporary home and the fake cloud already
    // exist when the defaults are reset and the addresses are read.
    SocialFixture() : networks(cloud, fakecloud::FakeSocialNetworks::Settings())
    {
        platform::UserDefaults::ResetStandard();
        Sandbox::Shared().Reset();
        // Must follow Reset(), which would otherwise discard the addresses.
        Sandbox::Shared().SetBaseUrl("graph", cloud.baseUrl("graph"));
        Sandbox::Shared().SetBaseUrl("weibo", cloud.baseUrl("weibo"));
        Sandbox::Shared().SetBaseUrl("twitter", cloud.baseUrl("twitter"));
        social::SocialServiceManager::sharedInstance().reset();
        social::FacebookSession::active().resetForTests();
    }
    // Runs before the members are destroyed, so the cleanup still happens with the temporary home
    // and the fake cloud in place.
    ~SocialFixture() override
    {
        social::SocialServiceManager::sharedInstance().reset();
        social::FacebookSession::active().resetForTests();
        Sandbox::Shared().Reset();
        platform::UserDefaults::ResetStandard();
    }

    // Pumps until the response arrives.
    social::SocialServiceResponse request(social::BaseSocialService& service,
                                          std::shared_ptr<social::SocialServiceRequest> request)
    {
        std::optional<social::SocialServiceResponse> answer;
        service.startRequest(std::move(request), [&answer](const social::SocialServiceResponse& r) { answer = r; });
        // A timeout is recorded as a test failure but does not stop the test. The caller then gets
        // an empty response.
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(social::SocialServiceResponse());
    }

    static std::shared_ptr<social::SocialSharingRequest> sharing(std::optional<std::string> text,
                                                                 std::optional<std::string> url = std::nullopt)
    {
        auto r = std::make_shared<social::SocialSharingRequest>();
        r->text = std::move(text);
        r->url = std::move(url);
        return r;
    }

    static int errorCode(const social::SocialServiceResponse& response)
    {
        // A result of 0 stands for a response without an error.
        return response.error ? response.error->code : 0;
    }

    // The order matters: members are built from top to bottom, and networks needs cloud to exist
    // already.
    cloudtest::TempHome home;
    fakecloud::FakeCloud cloud;
    fakecloud::FakeSocialNetworks networks;
    cloudtest::LogCapture log;
};

} // namespace socialtest
