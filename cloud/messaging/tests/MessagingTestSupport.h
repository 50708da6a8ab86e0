#pragma once

// Shared by the messaging tests: a signed-in identity against the fake
// cloud and helpers to drain results.

#include "cloud/messaging/MessagingClient.h"
#include "cloud/storage/tests/StorageTestSupport.h"

#include <string>

namespace messagingtest
{

using cloudtest::pumpUntil;

inline fakecloud::Answer answer(int status, const std::string& body = "")
{
    return identitytest::answer(status, body);
}

inline std::string servicePath(const std::string& path)
{
    return "/api/messaging/1.0/" + path;
}

class MessagingFixture : public storagetest::SignedInFixture
{
protected:
    tmv::IdentityLevel2* level2() { return identity->getIdentityLevel2(); }

    // Pumps with no update time until nothing has arrived for a while.
    void settle()
    {
        for (int i = 0; i < 50; ++i)
        {
            tmv::Cloud::update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

} // namespace messagingtest
