#pragma once

// Shared by the storage-family tests: a temporary data home, the fake cloud
// with the session login and the fake storage service, and a signed-in
// identity service against it.

#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/FakeStorage.h"

#include <memory>
#include <string>

namespace storagetest
{

using cloudtest::pumpUntil;

class SignedInFixture : public identitytest::IdentityFixture
{
protected:
    static constexpr const char* ACCOUNT = "acc-1";

    explicit SignedInFixture(const std::string& account = ACCOUNT) : storage(cloud, "api")
    {
        cloud.setSessionProfile(std::string(R"({"accountId":")") + account + R"(","publicAccountId":"pub-1"})");
        storage.setAccount(account);
        identity = makeIdentity();
        bool done = false;
        identity->login(tmv::HalveryIdentity::LoginSession, [&done] { done = true; },
                        [&done](int32_t, const std::string&) { done = true; });
        pumpUntil([&done] { return done; });
    }

    tmv::Identity* user() { return identity->getIdentity(); }

    fakecloud::FakeStorage storage;
    std::unique_ptr<tmv::HalveryIdentity> identity;
};

} // namespace storagetest
