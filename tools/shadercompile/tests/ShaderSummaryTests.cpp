/*
 * Compiles the .shader files lying directly in the corpus folder with one call, compares the
 * description with the stored summary.txt, and checks that two expected messages reached the
 * console. It needs a headless device first and fails at once, with the reason, when none can be
 * created.
 */
#include "tools/shadercompile/ShaderSummary.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    // A file that can't be opened reads as an empty string, so a lost summary.txt shows as an
    // empty expected text.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The corpus compiles to the stored description. To refresh it after an
// intended change, run orvex-shadercompile on the corpus files in name order.
TEST(ShaderCorpus, CompilesToTheStoredSummary)
{
    std::string error;
    auto device = Orvex::HeadlessDevice::Create(&error);
    if (!device)
        GTEST_FAIL() << "no OpenGL ES context: " << error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ORVEX_SHADER_CORPUS_DIR))
        if (entry.path().extension() == ".shader")
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the summary's input order
    // repeatable.
    std::sort(files.begin(), files.end());
    std::vector<Orvex::ShaderSource> sources;
    for (const fs::path& file : files)
        sources.push_back({file.filename().string(), ReadFile(file)});
    Orvex::engine_test::ConsoleCapture console;
    const std::string summary = Orvex::CompileAndDescribeShaders(sources);
    EXPECT_EQ(ReadFile(fs::path(ORVEX_SHADER_CORPUS_DIR) / "summary.txt"), summary);
    EXPECT_TRUE(console.Contains("Shader 'Corpus/User': dependency 'BaseMapShader' shader 'Corpus/Nowhere' not found"))
        << console.Text();
    EXPECT_TRUE(console.Contains("Invalid lightMode: NoSuchMode")) << console.Text();
}

} // namespace
