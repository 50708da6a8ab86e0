/*
 * Checks how a device and an installation are identified: generated identifiers have a strict
 * textual form, the installation identifier is kept in the app data folder, and the device
 * identifier is a digest of text from replaceable source functions. The fixture points the app
 * data path at a new temporary folder and saves the shared source functions before each test, then
 * puts them back. Tests swap the sources and compare what comes out for each set.
 */
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/pf/DeviceInfo.h"
#include "cloud/framework/pf/InstallationID.h"
#include "cloud/framework/pf/UUID.h"
#include "cloud/framework/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace
{

bool isUpperHex(char c)
{
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
}

bool isUpperHex40(const std::string& text)
{
    return text.size() == 40 && std::all_of(text.begin(), text.end(), isUpperHex);
}

// 8-4-4-4-12 upper-case digits, version 4, the standard variant.
bool isRandomUUID(const std::string& text)
{
    // The length is tested first, so reading positions 14 and 19 stays within the text.
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !isUpperHex(text[i]))
            return false;
    }
    return true;
}

TEST(UUID, CanonicalUpperCaseAndFresh)
{
    pf::UUID uuid;
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
    {
        const std::string id = uuid.generateUUID();
        ASSERT_TRUE(isRandomUUID(id)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so 100 entries prove that no identifier came twice.
    EXPECT_EQ(seen.size(), 100u);
}

class Identity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        io::setAppDataPath(folder.path());
        saved = pf::detail::deviceSources();
    }
    // The sources are shared state that outlives the test, so later tests would otherwise see the
    // replaced functions.
    void TearDown() override { pf::detail::deviceSources() = saved; }

    void useSources(const std::string& mac, const std::string& vendor, const std::string& advertising)
    {
        // The lambdas capture by value because they are called after the parameters are gone.
        pf::detail::deviceSources() = {[mac] { return mac; }, [vendor] { return vendor; },
                                       [advertising] { return advertising; }};
    }

    orvex::test::TempFolder folder;
    pf::detail::DeviceSources saved;
};

TEST_F(Identity, InstallationIdentifierPersists)
{
    const std::string first = pf::getInstallationID();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(pf::getInstallationID(), first);
    EXPECT_TRUE(io::appDataFileExists("pellbrook.installationID"));

    orvex::test::TempFolder other;
    // A new folder holds no stored identifier, so another one is made. Switching back must bring
    // the first one again, so the result has to follow the current path.
    io::setAppDataPath(other.path());
    EXPECT_NE(pf::getInstallationID(), first);
    io::setAppDataPath(folder.path());
    EXPECT_EQ(pf::getInstallationID(), first);
}

TEST_F(Identity, DeviceIdentifierSources)
{
    pf::DeviceID device;
    useSources("00:1A:2B:3C:4D:5E", "VENDOR-ID", "unavailable");
    const std::string fromAddress = device.getDeviceID();
    EXPECT_TRUE(isUpperHex40(fromAddress));
    auto ids = device.getPlatformIDs();
    EXPECT_EQ(ids.at("WLAN_MAC"), fromAddress);
    EXPECT_EQ(ids.at("IOS_IDFV"), "VENDOR-ID");
    EXPECT_EQ(ids.count("IOS_IDFA"), 0u);
    for (const auto& [key, value] : ids)
        EXPECT_EQ(value.find("00:1A"), std::string::npos) << key;

    // The identifier is the SHA-1 digest of the source text.
    useSources("abc", "VENDOR-ID", "unavailable");
    EXPECT_EQ(device.getDeviceID(), "A9993E364706816ABA3E25717850C26C9CD0D89D");

    // This address counts as none: WLAN_MAC disappears from the platform identifiers and the
    // device identifier changes.
    useSources("02:00:00:00:00:00", "VENDOR-ID", "AD-ID");
    const std::string fromVendor = device.getDeviceID();
    EXPECT_NE(fromVendor, fromAddress);
    ids = device.getPlatformIDs();
    EXPECT_EQ(ids.count("WLAN_MAC"), 0u);
    EXPECT_EQ(ids.at("IOS_IDFA"), "AD-ID");
}

TEST_F(Identity, UnreadableAddressFallsBackToTheInstallation)
{
    pf::DeviceID device;
    useSources("unavailable", "unavailable", "unavailable");
    const std::string here = device.getDeviceID();
    EXPECT_TRUE(isUpperHex40(here));
    EXPECT_EQ(device.getDeviceID(), here);

    // Another installation without a readable address gets another identifier.
    orvex::test::TempFolder other;
    io::setAppDataPath(other.path());
    EXPECT_NE(device.getDeviceID(), here);
    // Unlike the ignored address above, an unreadable one still yields a WLAN_MAC entry.
    EXPECT_EQ(device.getPlatformIDs().count("WLAN_MAC"), 1u);
}

TEST(DeviceInfo, ReportsPlatformFacts)
{
    pf::DeviceInfo info;
    EXPECT_EQ(info.getOSName(), "iOS");
    EXPECT_EQ(info.getManufacturer(), "Apple");
    EXPECT_FALSE(info.getOSVersion().empty());
    EXPECT_FALSE(info.getModel().empty());
    EXPECT_EQ(info.getDPI(), 160);
}

} // namespace
