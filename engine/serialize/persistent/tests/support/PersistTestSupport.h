#pragma once

// Classes and helpers shared by the persistence tests. A global environment
// registers the classes, creates the persistent manager and a temporary data
// folder (the working directory of relative path names) once per process.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/StandInClasses.h"
#include "tools/databuilder/DataBuilder.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
// An asset with a number, a text and a reference, recording how it was awoken.
class TestAsset : public NamedObject
{
    ORVEX_OBJECT_CLASS(TestAsset, NamedObject, 210)
public:
    TestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) { ++s_Alive; }
    ~TestAsset() override { --s_Alive; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // A stored value below zero is repaired to zero.
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override;

    std::int32_t m_Value = 0;
    std::string m_Text;
    PPtr<TestAsset> m_Other;
    std::vector<AwakeFromLoadMode> m_AwakeModes;
    std::vector<std::int32_t> m_ValuesSeenByAwake;
    int m_Repairs = 0;
    std::thread::id m_ReadThread;
    std::thread::id m_ThreadAwakeThread;
    // Test assets in memory, registered or not.
    static inline std::atomic<int> s_Alive{0};
};

// While set, ThreadAwake of a TestAsset whose value is kHeldValue waits (and says so).
constexpr std::int32_t kHeldValue = 99;
// Reading a TestAsset whose value is kLooksUpValue looks its reference up at
// once, as a script behaviour finds its script while it is read.
constexpr std::int32_t kLooksUpValue = 77;
extern std::atomic<bool> g_HoldThreadAwake;
extern std::atomic<bool> g_ThreadAwakeIsHeld;

// Reads a block of bytes from the "res" resource image: (size, offset) in its body.
class TestImageAsset : public NamedObject
{
    ORVEX_OBJECT_CLASS(TestImageAsset, NamedObject, 211)
public:
    TestImageAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::uint32_t m_Size = 0;
    std::uint32_t m_Offset = 0;
    std::vector<std::uint8_t> m_Pixels; // filled on read from the image
};

// The managers other modules own are the shared stand-ins.
namespace persisttest
{
using standin::BuildSettings;
using standin::GraphicsSettings;
using standin::InputManager;
using standin::PlayerSettings;
using standin::QualitySettings;
using standin::RenderSettings;
using standin::TimeManager;
} // namespace persisttest

// The temporary folder files are written to; relative path names resolve here.
const std::string& TestDataFolder();

// Builds the description and writes its files into the test data folder; fails the test on error.
void WriteTestFiles(const std::string& description);
// The bytes the description gives for one of its files.
std::vector<std::uint8_t> BuildFileBytes(const std::string& description, const std::string& pathName);
void WriteBytes(const std::string& pathName, const std::vector<std::uint8_t>& bytes);

// Destroys every live object of the class and forgets what the persistent manager knows of the files.
void DestroyAllObjectsOf(int classID);
void ForgetFiles(const std::vector<std::string>& pathNames);

} // namespace Orvex
