#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/storage/LocalStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

class LocalStorageTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return home.documents() + "/" + name; }
    std::uintmax_t fileSize(const std::string& name) const { return std::filesystem::file_size(path(name)); }
    void write(const std::string& name, const std::string& content)
    {
        tmv::LocalStorage store(name);
        store.setContent(content);
        store.save();
    }
    std::string read(const std::string& name) { return tmv::LocalStorage(name).getContent(); }

    cloudtest::TempHome home;
};

TEST_F(LocalStorageTest, FileSizesFollowThePadding)
{
    const struct
    {
        size_t length;
        std::uintmax_t fileSize;
    } cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {32, 48}};
    for (const auto& c : cases)
    {
        const std::string content(c.length, 'x');
        write("store", content);
        EXPECT_EQ(fileSize("store"), c.fileSize) << c.length;
        EXPECT_EQ(read("store"), content) << c.length;
    }
}

TEST_F(LocalStorageTest, AnyBytesSurviveAndTheFileIsNotClear)
{
    const std::string content("a\0b\xff\x80 text", 9);
    write("binary", content);
    EXPECT_EQ(read("binary"), content);
    std::ifstream in(path("binary"), std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(raw.find("text"), std::string::npos);
}

TEST_F(LocalStorageTest, DamagedFilesReadAsEmpty)
{
    write("store", "hello");
    std::ofstream(path("store"), std::ios::binary | std::ios::app) << 'x'; // 17 bytes
    EXPECT_EQ(read("store"), "");
}

TEST_F(LocalStorageTest, OnlySetContentWritesAndTheDestructorSaves)
{
    {
        tmv::LocalStorage untouched("never");
        EXPECT_EQ(untouched.getContent(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(path("never")));
    {
        tmv::LocalStorage store("later");
        store.setContent("kept");
    }
    EXPECT_EQ(read("later"), "kept");
}

TEST_F(LocalStorageTest, AFailedSaveThrowsAndKeepsThePreviousFile)
{
    write("store", "old");
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directory(path("store.tmp"));
    tmv::LocalStorage store("store");
    store.setContent("new");
    try
    {
        store.save();
        FAIL() << "save succeeded";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "LocalStorageImpl: file could not be saved.");
    }
    EXPECT_EQ(read("store"), "old");
    EXPECT_EQ(store.getContent(), "new");
}

TEST_F(LocalStorageTest, AnUnreadableFileFailsTheLoad)
{
    std::filesystem::create_directory(path("folder"));
    try
    {
        tmv::LocalStorage store("folder");
        FAIL() << "loaded";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "LocalStorageImpl: file could not be loaded.");
    }
}

TEST_F(LocalStorageTest, TheKeyIsASettingWithTheBuiltInDefault)
{
    write("store", "secret");
    std::vector<uint8_t> other(tmv::LocalStorage::KEY_SIZE, 7);
    tmv::LocalStorage::setKey(other);
    EXPECT_NE(read("store"), "secret");
    write("other", "x");
    tmv::LocalStorage::resetKey();
    EXPECT_EQ(read("store"), "secret");
    EXPECT_THROW(tmv::LocalStorage::setKey(std::vector<uint8_t>(16, 1)), tmv::CloudServiceException);
    // Every store file written so far was written under these bytes.
    const std::vector<uint8_t> builtIn = {0x6F, 0xD1, 0xEC, 0xFC, 0xCD, 0x7B, 0x32, 0xEE, 0x3B, 0xF5, 0x08,
                                          0x30, 0xB9, 0x3F, 0x6E, 0xC2, 0x47, 0x59, 0x64, 0xA4, 0xE5, 0x43,
                                          0xEA, 0xD6, 0x93, 0xFD, 0x00, 0x58, 0x51, 0x87, 0xA6, 0x2A};
    EXPECT_EQ(tmv::LocalStorage::defaultKey(), builtIn);
}

TEST(LocalStorageNames, AccountIdsBecomeSafeFileNameParts)
{
    const struct
    {
        const char* id;
        const char* part;
    } cases[] = {
        {"acc-1", "acc-1"},
        {"user.name@x", "user.name@x"},
        {"", ""},
        {"../up", "%2E%2E%2Fup"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"tab\there", "tab%09here"},
        {"50%", "50%25"},
        {"a..b", "a%2E%2Eb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmv::LocalStorage::fileNamePart(c.id), c.part) << c.id;
}

} // namespace
