#include "cloud/bindings/AdsExports.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/FakeAds.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::vector<std::string> g_events;

// The ads family over the bridge's identity, against the fake cloud.
class AdsBridgeTest : public identitytest::IdentityFixture
{
protected:
    AdsBridgeTest() : ads(cloud, "api") {}

    void SetUp() override
    {
        g_events.clear();
        _halvery_ads_setListenerCallbacks(nullptr, nullptr, nullptr, nullptr);
        _halvery_ads_setRendererCallbacks(nullptr, nullptr, nullptr);
        const std::string serverUrl = cloud.baseUrl("api");
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "",
                              ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
    }

    void TearDown() override
    {
        _halvery_ads_destroy();
        _halvery_destroySdk();
    }

    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            _halvery_update(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    fakecloud::FakeAds ads;
};

TEST_F(AdsBridgeTest, CallbacksTheScriptsHaveNotSetAreSkipped)
{
    EXPECT_FALSE(_halvery_ads_showAd("drawn")); // no manager yet
    _halvery_ads_initialize();
    _halvery_ads_addPlacement("drawn", true);
    // The banner's content is ready and refused (no renderer callback).
    ASSERT_TRUE(pumpUntil([this] { return cloud.count("GET", "/api/creatives/banner.png") == 1; }));
    for (int i = 0; i < 50; ++i)
        _halvery_update(0.0f);

    _halvery_ads_setListenerCallbacks(
        [](const char* placement, int32_t state) { g_events.push_back(std::string(placement) + " " + std::to_string(state)); },
        nullptr, nullptr, nullptr);
    _halvery_ads_setRendererCallbacks(
        [](const char* placement, const char* type, uint32_t length, const uint8_t* content)
        {
            g_events.push_back(std::string(placement) + " " + type + " " +
                               std::string(reinterpret_cast<const char*>(content), length));
            return true;
        },
        nullptr, nullptr);
    _halvery_ads_refresh("drawn");
    ASSERT_TRUE(pumpUntil([] { return g_events.size() >= 2; }));
    EXPECT_EQ(g_events[0], std::string("drawn image/png \x89PNG fake banner"));
    EXPECT_EQ(g_events[1], "drawn 3");
}

} // namespace
