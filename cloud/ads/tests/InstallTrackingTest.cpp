#include "cloud/ads/Config.h"
#include "cloud/ads/InstallTracker.h"
#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/framework/util/RegistryAccessor.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

using adstest::answer;
using adstest::pumpUntil;
using tmv::ads::ConversionTracker::state;
using tmv::ads::ConversionTracker::track;
using tmv::ads::InstallTracker;

int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void storeRegistry(const std::string& path, const std::string& member, const util::JSON& value)
{
    util::RegistryAccessor accessor;
    accessor.getRegistry()[path][member] = value;
}

util::JSON readRegistry(const std::string& path)
{
    util::RegistryAccessor accessor;
    return accessor.getRegistry()[path];
}

util::JSON parse(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

class ConversionTest : public adstest::AdsFixture
{
protected:
    size_t reports() { return cloud.count("POST", ads.route("track/download")); }
};

TEST_F(ConversionTest, TheConversionIsReportedOncePerInstallation)
{
    track(identity.get());
    EXPECT_EQ(state(), 1);
    track(identity.get());
    ASSERT_TRUE(pumpUntil([] { return state() == 2; }));
    EXPECT_EQ(reports(), 1u) << "a second track while running does nothing";
    const auto form = cloud.received("POST", ads.route("track/download"))[0].form();
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].first, "did");
    EXPECT_EQ(form[1], (fakecloud::Pairs::value_type{"cs", R"({"ppi":"160"})"}));
    EXPECT_TRUE(readRegistry("ads").getBool("conversionTracked"));
    track(identity.get());
    tmv::Cloud::update(0);
    EXPECT_EQ(reports(), 1u);
}

TEST_F(ConversionTest, AStoredFlagCountsWhateverItsValue)
{
    util::JSON no;
    no = false;
    storeRegistry("ads", "conversionTracked", no);
    track(identity.get());
    EXPECT_EQ(state(), 2);
    tmv::Cloud::update(0);
    EXPECT_EQ(reports(), 0u);
}

TEST_F(ConversionTest, AFailedReportIsSentAgainAtTheNextSessionStart)
{
    cloudtest::LogCapture log;
    ads.setAnswers("track/download", {answer(500, "down"), answer(200, "OK")});
    track(identity.get());
    ASSERT_TRUE(pumpUntil([] { return state() == 0; }));
    EXPECT_NE(log.all().find("Failed: down"), std::string::npos);
    EXPECT_FALSE(readRegistry("ads").hasKey("conversionTracked"));
    track(identity.get());
    ASSERT_TRUE(pumpUntil([] { return state() == 2; }));
    EXPECT_EQ(reports(), 2u);
}

TEST_F(ConversionTest, WaitingForTheReportLetsItsIdentityGo)
{
    fakecloud::Answer slow = answer(200, "OK");
    slow.delayMs = 300;
    ads.setAnswers("track/download", {slow});
    track(identity.get());
    tmv::ads::ConversionTracker::waitForReport();
    // The report has ended (it stores its flag last), so the identity may go.
    EXPECT_TRUE(readRegistry("ads").getBool("conversionTracked"));
    identity = nullptr;
    ASSERT_TRUE(pumpUntil([] { return state() == 2; }));
}

TEST_F(ConversionTest, ANullIdentityThrows)
{
    EXPECT_THROW(track(nullptr), tmv::CloudServiceException);
}

class InstalledAppsTest : public adstest::AdsFixture
{
protected:
    size_t fetches() { return cloud.count("POST", ads.route("gameList")); }
    lang::Ptr<InstallTracker> makeTracker() { return new InstallTracker(identity.get()); }

    adstest::RecordingLauncher launcher;
};

TEST_F(InstalledAppsTest, AStoredListIsFreshForItsTtl)
{
    const std::string games = R"({"gameCount":3,"ttl":1,"game_0":{"name":"Alpha","scheme":"alpha"},)"
                              R"("game_1":{"name":"Beta","scheme":"beta"},"game_2":{"name":"Gamma","scheme":"gamma"}})";
    platform::SetInstalledURLSchemes({"alpha", "gamma"});
    util::JSON fresh = parse(games);
    fresh["ts"] = now() - 3599;
    storeRegistry("ads", "installTracker", fresh);
    lang::Ptr<InstallTracker> tracker = makeTracker();
    EXPECT_EQ(tracker->getInstalledApps(), "Alpha,Gamma") << "in number order, skipped ones leave no gap";
    tmv::Cloud::update(0);
    EXPECT_EQ(fetches(), 0u);
}

TEST_F(InstalledAppsTest, AStaleListIsRefreshedAndStoredWithTheClientsTime)
{
    util::JSON stale = parse(R"({"gameCount":0,"ttl":1})");
    stale["ts"] = now() - 3600;
    storeRegistry("ads", "installTracker", stale);
    ads.setAnswers("gameList",
                   {answer(200, R"({"gameCount":1,"ttl":5,"ts":12,"game_0":{"name":"Delta","scheme":"delta"}})")});
    platform::SetInstalledURLSchemes({"delta"});
    bool updated = false;
    lang::Ptr<lang::event::Link> link = lang::event::listen(tmv::ads::trackedAppsUpdated, [&] { updated = true; });
    lang::Ptr<InstallTracker> tracker = makeTracker();
    ASSERT_TRUE(pumpUntil([&] { return updated; }));
    EXPECT_EQ(tracker->getInstalledApps(), "Delta");
    const util::JSON stored = readRegistry("ads").getValue("installTracker");
    EXPECT_GE(stored.getLong("ts"), now() - 5);
    EXPECT_EQ(stored.getInt("ttl"), 5);
}

TEST_F(InstalledAppsTest, ARefreshResendsIaAndABadStoredListIsRefreshed)
{
    storeRegistry("ads", "installTracker", parse(R"({"ts":1,"gameCount":1,"game_0":{"name":"X"}})"));
    ads.setAnswers("gameList", {answer(200, R"({"gameCount":1,"ttl":5,"game_0":{"name":"Echo","scheme":"echo"}})")});
    platform::SetInstalledURLSchemes({"echo"});
    cloudtest::LogCapture log;
    adstest::FakePages pages;
    tmv::ads::Config config(identity.get());
    EXPECT_NE(log.all().find("Failed to read tracked apps: "), std::string::npos);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            for (const auto& [name, value] : config.getParameters("p"))
            {
                if (name == "ia")
                    return value == "Echo";
            }
            return false;
        }));
}

TEST_F(InstalledAppsTest, WithoutTsNothingIsReadAndAFailedRefreshKeepsTheList)
{
    storeRegistry("ads", "installTracker", parse(R"({"gameCount":1,"ttl":5,"game_0":{"name":"A","scheme":"a"}})"));
    platform::SetInstalledURLSchemes({"a"});
    ads.setAnswers("gameList", {answer(200, "[1]")});
    cloudtest::LogCapture log;
    lang::Ptr<InstallTracker> tracker = makeTracker();
    EXPECT_EQ(tracker->getInstalledApps(), "");
    ASSERT_TRUE(pumpUntil([&] { return log.all().find("Failed to fetch tracked apps") != std::string::npos; }));
    EXPECT_EQ(tracker->getInstalledApps(), "");
    EXPECT_FALSE(readRegistry("ads").getValue("installTracker").hasKey("ts")) << "an array is not stored";
}

} // namespace
