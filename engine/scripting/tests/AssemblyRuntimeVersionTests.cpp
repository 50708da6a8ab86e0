// The runtime version read from an assembly's metadata header, and the one
// the runtime's start asks for from a folder of assemblies.

#include "engine/base/Files.h"
#include "engine/scripting/AssemblyRuntimeVersion.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace Orvex
{
namespace
{
// Uses EXPECT because ASSERT needs a function that returns void. After a failed read the caller
// goes on with whatever bytes there are.
std::string EngineAssemblyBytes()
{
    std::string bytes;
    EXPECT_TRUE(ReadFileToString(bytes, ORVEX_TEST_ENGINE_ASSEMBLY));
    return bytes;
}

// A failed assertion here leaves this helper only; the calling test is marked as failed but
// continues.
void Write(const std::string& bytes, const std::string& path)
{
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));
}
} // namespace

// The engine's assembly is built for the runtime's 4.x profile, the only one
// the installed runtime offers.
TEST(AssemblyRuntimeVersion, TheEngineAssemblyNamesTheProfileItWasBuiltFor)
{
    EXPECT_EQ(ReadAssemblyRuntimeVersion(ORVEX_TEST_ENGINE_ASSEMBLY), std::optional<std::string>("v4.0.30319"));
}

TEST(AssemblyRuntimeVersion, AFileThatIsNoWholeAssemblyNamesNone)
{
    const engine_test::ScopedTempFolder folder("orvex-runtime-version");
    const std::string assembly = EngineAssemblyBytes();
    // "BSJB" is the signature that opens the metadata root. It must be found, since the position
    // is used below as an index and for the cut.
    const size_t root = assembly.find("BSJB");
    ASSERT_NE(root, std::string::npos);
    std::string spoiledRoot = assembly;
    spoiledRoot[root] = 'X';
    // The version text starts 16 bytes into the metadata root, after the signature, two version
    // numbers, a reserved field and the length, so a cut at root + 18 leaves just "v4". The ELF
    // literal is split because E is a hex digit and would otherwise be taken into the \x7f escape.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not an assembly at all, but long enough to hold a header's first fields............"},
        {"headers only", assembly.substr(0, 512)},
        {"cut in the version", assembly.substr(0, root + 18)},
        {"no metadata root", spoiledRoot},
        {"native library", std::string("\x7f" "ELF") + std::string(200, '\0')},
    };
    for (const auto& c : cases)
    {
        // Each case overwrites the same file, so a shorter one must replace the longer one before
        // it completely.
        const std::string path = folder / "file.dll";
        Write(c.bytes, path);
        EXPECT_EQ(ReadAssemblyRuntimeVersion(path), std::nullopt) << c.name;
    }
    EXPECT_EQ(ReadAssemblyRuntimeVersion(folder / "missing.dll"), std::nullopt);
}

// The first assembly that names a version decides; folders without one
// leave the fallback.
TEST(AssemblyRuntimeVersion, TheStartAsksForTheVersionItsAssembliesName)
{
    const engine_test::ScopedTempFolder folder("orvex-runtime-version");
    const std::string empty = folder / "empty";
    const std::string scripts = folder / "scripts";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(scripts);
    Write("no assembly", scripts + "/A.dll");
    Write("not a library", scripts + "/B.txt");
    std::string assembly = EngineAssemblyBytes();
    const size_t version = assembly.find("v4.0.30319");
    ASSERT_NE(version, std::string::npos);
    // Both texts are 10 characters long, so nothing after the version moves and the file stays a
    // whole assembly. The made-up version differs from the real one and from the fallback, which
    // shows where a result came from.
    assembly.replace(version, 10, "v9.9.99999");
    Write(assembly, scripts + "/C.dll");
    Write(EngineAssemblyBytes(), scripts + "/D.dll");

    // A.dll names no version and B.txt is not a library, so C.dll decides. D.dll would give
    // v4.0.30319, so the result also fixes that C is looked at before D. The missing and the empty
    // folder are passed over without ending the search.
    EXPECT_EQ(TargetRuntimeVersion({folder / "missing", empty, scripts}, "v2.0.50727"), "v9.9.99999");
    EXPECT_EQ(TargetRuntimeVersion({empty, folder / "missing"}, "v2.0.50727"), "v2.0.50727");
    EXPECT_EQ(TargetRuntimeVersion({}, "v2.0.50727"), "v2.0.50727");
}
} // namespace Orvex
