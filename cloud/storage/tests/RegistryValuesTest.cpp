#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/framework/pf/InstallationID.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/storage/RegistryValues.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/xattr.h>

namespace
{

class RegistryValuesTest : public ::testing::Test
{
protected:
    cloudtest::TempHome home;
};

TEST_F(RegistryValuesTest, ValuesAreKeptUnderCloudByTheirExactKeys)
{
    EXPECT_EQ(tmv::getRegistryValue("assets#a"), "");
    tmv::setRegistryValue("assets#a", "first");
    tmv::setRegistryValue("assets#a", "second");
    EXPECT_EQ(tmv::getRegistryValue("assets#a"), "second");
    tmv::setRegistryValue("assets#a", "");
    EXPECT_EQ(tmv::getRegistryValue("assets#a"), "");
    util::RegistryAccessor accessor;
    EXPECT_TRUE(accessor.getRegistry().getValue("cloud").hasString("assets#a"));
}

TEST_F(RegistryValuesTest, ACloudMemberOfAnotherKindIsNotOverwritten)
{
    {
        util::RegistryAccessor accessor;
        accessor.getRegistry()["cloud"] = "text";
    }
    EXPECT_EQ(tmv::getRegistryValue("k"), "");
    EXPECT_THROW(tmv::setRegistryValue("k", "v"), util::JSON::BadType);
    util::RegistryAccessor accessor;
    EXPECT_EQ(accessor.getRegistry().getString("cloud"), "text");
}

TEST_F(RegistryValuesTest, TheAccountUuidStartsAsTheInstallationIdAndResets)
{
    const std::string installation = pf::getInstallationID();
    EXPECT_EQ(tmv::getAccountUUID(), installation);
    EXPECT_EQ(tmv::getAccountUUID(), installation);
    tmv::resetAccountUUID();
    const std::string fresh = tmv::getAccountUUID();
    EXPECT_NE(fresh, installation);
    EXPECT_EQ(fresh.size(), installation.size());
    {
        util::RegistryAccessor accessor;
        accessor.getRegistry()["id"]["accountUUID"] = 5;
    }
    EXPECT_EQ(tmv::getAccountUUID(), installation);
}

TEST_F(RegistryValuesTest, BackupExclusionMarksExistingFilesOnly)
{
    std::ofstream(home.documents() + "/kept.bin") << "data";
    // tmpfs and most local file systems take user attributes; where one
    // does not, the answer is false and the file is untouched.
    const bool marked = tmv::excludeFromBackup("kept.bin");
    std::ifstream in(home.documents() + "/kept.bin");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "data");
    if (marked)
    {
        char value[8] = {};
        EXPECT_EQ(getxattr((home.documents() + "/kept.bin").c_str(), "user.xdg.robots.backup", value, sizeof value),
                  5);
        EXPECT_STREQ(value, "false");
    }
    EXPECT_FALSE(tmv::excludeFromBackup("absent.bin"));
}

} // namespace
