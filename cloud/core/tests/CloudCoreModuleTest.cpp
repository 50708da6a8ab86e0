#include "CloudTestSupport.h"

namespace
{

TEST(CloudCoreModuleTest, ActivationReachesListenersOnlyInTheUpdateInOrder)
{
    std::vector<std::string> heard;
    const auto onActive = lang::event::listen(tmv::Cloud::activated, [&] { heard.push_back("on"); });
    const auto onInactive = lang::event::listen(tmv::Cloud::deactivated, [&] { heard.push_back("off"); });
    tmv::Cloud::onActivate();
    tmv::Cloud::onDeactivate();
    tmv::Cloud::onActivate();
    EXPECT_TRUE(heard.empty());
    tmv::Cloud::update(0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off", "on"}));
    tmv::Cloud::update(0.0f);
    EXPECT_EQ(heard.size(), 3u);
}

std::string g_openedUrl;

bool rememberUrl(const std::string& url)
{
    g_openedUrl = url;
    return true;
}

TEST(CloudCoreModuleTest, OpenedUrlGoesToTheInstalledHandler)
{
    tmv::Cloud::handleOpenUrl("app://ignored");
    tmv::Cloud::setOpenUrlHandler(rememberUrl);
    tmv::Cloud::handleOpenUrl("app://login?code=1");
    tmv::Cloud::setOpenUrlHandler(nullptr);
    EXPECT_EQ(g_openedUrl, "app://login?code=1");
}

TEST(CloudCoreModuleTest, InitializeFixesTheDefaultFoldersOnce)
{
    cloudtest::TempHome home;
    cloudtest::LogCapture log;
    tmv::Cloud::initialize("", "");
    const std::string first = io::getAppDataPath();
    tmv::Cloud::initialize("/elsewhere");
    EXPECT_EQ(io::getAppDataPath(), first);
    EXPECT_EQ(log.all(), "initDefaultPaths - publisherName :, productName :, absolutePath :\n"
                         "initDefaultPaths - publisherName :, productName :, absolutePath :/elsewhere\n");
    tmv::Cloud::overwriteServiceConfiguration("s", "c", {});
    tmv::Cloud::destroy();
}

} // namespace
