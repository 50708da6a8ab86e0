#include "cloud/framework/util/RegistryAccessor.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/AES.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using util::JSON;
using util::RegistryAccessor;
using Bytes = std::vector<uint8_t>;

const Bytes kTestKey(32, 0x42);

class LogCapture : public lang::log::Listener
{
public:
    LogCapture() { lang::log::addListener(this); }
    ~LogCapture() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (entry.level == lang::log::ERROR)
            m_errors.push_back(entry.message);
    }
    std::vector<std::string> errors()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_errors;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_errors;
};

class RegistryAccessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        setenv("ORVEX_DATA_HOME", m_folder.c_str(), 1);
        io::setAppDataPath(m_folder.string());
        RegistryAccessor::setKey(kTestKey);
    }
    void TearDown() override
    {
        RegistryAccessor::resetKey();
        fs::remove_all(m_folder);
    }

    fs::path file() const { return m_folder / "pellbrook.registry"; }

    Bytes readFile() const
    {
        std::ifstream in(file(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void writeFile(const Bytes& bytes) const
    {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string decryptFile() const
    {
        Bytes plain;
        EXPECT_TRUE(util::AES(kTestKey, util::AES::KEY_LENGTH_BITS_AUTO, util::AES::PAD_MODE_RANDOM)
                        .decrypt(readFile(), plain));
        return std::string(plain.begin(), plain.end());
    }
    void writeEncrypted(const std::string& text) const
    {
        Bytes cipher;
        util::AES(kTestKey, util::AES::KEY_LENGTH_BITS_AUTO, util::AES::PAD_MODE_RANDOM)
            .encrypt(Bytes(text.begin(), text.end()), cipher);
        writeFile(cipher);
    }

    fs::path m_folder;
};

TEST_F(RegistryAccessorTest, FirstUseCreatesAnEmptyObjectFile)
{
    {
        RegistryAccessor accessor;
        EXPECT_EQ(accessor.getRegistry().toString(), "{}");
    }
    EXPECT_EQ(readFile().size(), 16u);
    EXPECT_EQ(decryptFile(), "{}");
}

TEST_F(RegistryAccessorTest, ValuesSurviveAcrossProcesses)
{
    {
        RegistryAccessor accessor;
        accessor.getRegistry()["cloud"]["token"] = "abc";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        int code = 1;
        try
        {
            RegistryAccessor accessor;
            JSON& registry = accessor.getRegistry();
            if (registry.getValue("cloud").getString("token") == "abc")
            {
                registry["cloud"]["token"] = "from child";
                registry["count"] = 2;
                code = 0;
            }
        }
        catch (...)
        {
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    RegistryAccessor accessor;
    EXPECT_EQ(accessor.getRegistry().toString(), "{\"cloud\":{\"token\":\"from child\"},\"count\":2}");
    EXPECT_EQ(decryptFile().substr(0, 44), "{\"cloud\":{\"token\":\"from child\"},\"count\":2}");
}

TEST_F(RegistryAccessorTest, DamagedFilesGiveAnEmptyRegistryAndOneErrorLine)
{
    struct Case
    {
        std::function<void()> damage;
        std::string error;
    } cases[] = {
        {[&]
         {
             Bytes bytes = readFile();
             bytes.resize(15);
             writeFile(bytes);
         },
         "Registry load failed because the file seems to be corrupted"},
        {[&] { writeEncrypted("not json"); },
         "Registry load failed because the file seems to be corrupted: Parsing JSON failed!\nReason: Unexpected "
         "character\nLine: 1\nInput: \"not json\""},
        {[&] { writeEncrypted(std::string("\0{\"old\":1}", 10)); },
         "Registry load failed because the file seems to be corrupted: it holds no object"},
        {[&] { writeEncrypted("[1]"); },
         "Registry load failed because the file seems to be corrupted: it holds no object"},
    };
    for (const auto& c : cases)
    {
        {
            RegistryAccessor accessor;
            accessor.getRegistry()["old"] = 1;
        }
        c.damage();
        LogCapture log;
        {
            RegistryAccessor accessor;
            EXPECT_EQ(accessor.getRegistry().toString(), "{}");
            accessor.getRegistry()["new"] = true;
        }
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(decryptFile().substr(0, 12), "{\"new\":true}");
    }
}

TEST_F(RegistryAccessorTest, MissingAndEmptyFilesAreQuiet)
{
    LogCapture log;
    {
        RegistryAccessor accessor;
        EXPECT_TRUE(accessor.getRegistry().isObject());
    }
    writeFile({});
    {
        RegistryAccessor accessor;
        EXPECT_TRUE(accessor.getRegistry().isNull());
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RegistryAccessorTest, NestedAccessorsLoadOnceAndWriteEachTime)
{
    RegistryAccessor outer;
    outer.getRegistry()["a"] = 1;
    {
        RegistryAccessor inner;
        // No reload: the unsaved change is still there.
        EXPECT_EQ(inner.getRegistry().getInt("a"), 1);
        inner.getRegistry()["b"] = 2;
    }
    EXPECT_EQ(decryptFile().substr(0, 13), "{\"a\":1,\"b\":2}");
    EXPECT_EQ(outer.getRegistry().getInt("b"), 2);
}

TEST_F(RegistryAccessorTest, SecondThreadWaitsAndThenReloads)
{
    std::atomic<bool> entered{false};
    std::string seen;
    std::thread other;
    {
        RegistryAccessor accessor;
        accessor.getRegistry()["x"] = 1;
        other = std::thread(
            [&]
            {
                RegistryAccessor second;
                entered = true;
                seen = second.getRegistry().toString();
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(entered);
        accessor.getRegistry()["x"] = 2;
    }
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(seen, "{\"x\":2}");
}

TEST_F(RegistryAccessorTest, KeyIsASetting)
{
    {
        RegistryAccessor accessor;
        accessor.getRegistry()["v"] = 1;
    }
    RegistryAccessor::resetKey();
    {
        LogCapture log;
        RegistryAccessor accessor; // the built-in key cannot read it
        EXPECT_EQ(accessor.getRegistry().toString(), "{}");
        EXPECT_EQ(log.errors().size(), 1u);
    }
    EXPECT_THROW(RegistryAccessor::setKey(Bytes(16, 1)), lang::Exception);
}

TEST_F(RegistryAccessorTest, FlushFailureKeepsTheOldFile)
{
    {
        RegistryAccessor accessor;
        accessor.getRegistry()["v"] = 1;
    }
    const Bytes before = readFile();
    // A folder where the temporary file should go makes the write fail.
    fs::create_directory(m_folder / "pellbrook.registry.tmp");
    LogCapture log;
    {
        RegistryAccessor accessor;
        accessor.getRegistry()["v"] = 2;
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("Registry flush failed: ", 0), 0u);
    EXPECT_EQ(readFile(), before);
}

TEST_F(RegistryAccessorTest, ExitWhileADetachedWorkerUsesTheRegistryEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the fixture again and exits before its tear-down: its
    // folder goes inside this one, removed with it.
    const char* scratch = std::getenv("TMPDIR");
    const std::string previousScratch = scratch != nullptr ? scratch : "";
    setenv("TMPDIR", m_folder.c_str(), 1);
    EXPECT_EXIT(
        {
            // Services run their requests on detached workers; one may still
            // be reading and writing the registry while the process exits.
            static std::atomic<int> writes{0};
            std::thread(
                []
                {
                    for (int i = 0;; ++i)
                    {
                        RegistryAccessor accessor;
                        accessor.getRegistry()["count"] = i;
                        ++writes;
                    }
                })
                .detach();
            while (writes < 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    if (scratch != nullptr)
        setenv("TMPDIR", previousScratch.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
