/*
 * Checks the channel's ads wrapper without an identity, where it has no manager, and with one,
 * where it makes a manager of its own. State changes are fed in by hand through the manager's
 * listener interface, and the last test waits for a real request to the fake ad server.
 */
#include "ChannelTestSupport.h"

#include "cloud/channel/ChannelAdsManager.h"

namespace
{

class HiddenAds : public channel::ChannelAdsManagerListener
{
public:
    void onChannelAdHidden(const std::string& placement) override { hidden.push_back(placement); }
    std::vector<std::string> hidden;
};

// Each call must be harmless with no manager: showAd() answers false and no ad is reported hidden.
TEST(ChannelAdsManagerTest, WithoutAnIdentityThereAreNoAds)
{
    HiddenAds listener;
    lang::Ptr<channel::ChannelAdsManager> ads = new channel::ChannelAdsManager(nullptr, 480, 320, &listener);
    EXPECT_EQ(ads->manager(), nullptr);
    ads->addPlacement("ChannelInterstitial");
    ads->setPlacementTargetingParams("ChannelInterstitial", {{"channel", "featured"}});
    ads->setTrackingParams("ChannelInterstitial", {{"videoId", "e1"}});
    ads->refresh("ChannelInterstitial");
    EXPECT_FALSE(ads->showAd("ChannelInterstitial"));
    EXPECT_TRUE(listener.hidden.empty());
}

TEST(ChannelAdsManagerTest, OnlyAHiddenAdReachesTheListener)
{
    HiddenAds listener;
    lang::Ptr<channel::ChannelAdsManager> ads = new channel::ChannelAdsManager(nullptr, 0, 0, &listener);
    tmv::ads::Manager::Listener& fromManager = *ads;
    // State 0 comes last and is the only one to be reported, so five changes leave a single entry.
    for (int state : {1, 2, 3, 4, 0})
        fromManager.onStateChanged("ChannelMidroll", state);
    EXPECT_EQ(listener.hidden, (std::vector<std::string>{"ChannelMidroll"}));
    EXPECT_FALSE(fromManager.onActionInvoked("ChannelMidroll", "norvash://x"));

    lang::Ptr<channel::ChannelAdsManager> unheard = new channel::ChannelAdsManager(nullptr, 0, 0, nullptr);
    // Has no expectation of its own: the test passes if the call returns with a null listener.
    static_cast<tmv::ads::Manager::Listener&>(*unheard).onStateChanged("ChannelMidroll", 0);
}

// Adds nothing to the shared fixture but a suite name of its own.
class ChannelAdsManagerCloudTest : public adstest::AdsFixture
{
};

TEST_F(ChannelAdsManagerCloudTest, AnIdentityGivesTheChannelItsOwnManager)
{
    HiddenAds listener;
    lang::Ptr<channel::ChannelAdsManager> channelAds = new channel::ChannelAdsManager(identity.get(), 0, 0, &listener);
    ASSERT_NE(channelAds->manager(), nullptr);
    channelAds->addPlacement("ChannelInterstitial");
    // The request goes out while events are pumped. ASSERT ends the test on a timeout, since
    // forms[0] below needs at least one form.
    ASSERT_TRUE(adstest::pumpUntil([&] { return !ads.adForms().empty(); }));
    const std::vector<fakecloud::Pairs> forms = ads.adForms();
    bool found = false;
    // The order of the form's pairs does not matter; one matching "ctx" pair is enough.
    for (const auto& [name, value] : forms[0])
        found = found || (name == "ctx" && value == "ChannelInterstitial");
    EXPECT_TRUE(found);
}

} // namespace
