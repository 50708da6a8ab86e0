/*
 * Checks that a linked program is written to disk and loaded by a later run instead of being
 * compiled again. Each drawing test goes through DrawWith, which creates a program, notes where it
 * came from and reads back a pixel, so a wrong binary shows as a wrong colour. Restart then makes
 * a new context and device over the same folder to act as the next run. The cache's settings are
 * global and come from the GraphicsCaps last passed to InitProgramBinaryCache, which also enter
 * into the file paths.
 */
#include "GlslProgramFixture.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/internal/ProgramBinaryCache.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace Orvex
{
namespace
{

namespace fs = std::filesystem;

// The two shaders differ only in their colour, so the pixel tells which program ran.
const char* const kRedFragment = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const kGreenFragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

class ProgramBinaryCacheTest : public GlslProgramTest
{
protected:
    fs::path CacheFolder() const { return fs::path(m_Home.Path()) / "Caches" / "OrvexShaderCache"; }

    // Directory order is unspecified, so the paths are sorted. A missing folder gives an empty
    // list.
    std::vector<fs::path> CacheFiles() const
    {
        std::vector<fs::path> files;
        if (fs::exists(CacheFolder()))
            for (const auto& entry : fs::directory_iterator(CacheFolder()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Like a new run of the player: a new context and device over the same cache folder.
    void Restart()
    {
        DestroyContextAndDevice();
        CreateContextAndDevice();
    }

    // The recorder starts before the program is created and is read before anything is drawn, so
    // the count covers creation alone. The target is cleared to black first, so a draw that does
    // nothing cannot pass for red or green.
    std::vector<int> DrawWith(const std::string& source, bool* fromCache = nullptr, size_t* compiles = nullptr)
    {
        GlCallRecorder recorder;
        auto created = Create(source);
        EXPECT_TRUE(created->program->IsSupported());
        if (fromCache != nullptr)
            *fromCache = created->program->IsFromBinaryCache(0);
        if (compiles != nullptr)
            *compiles = recorder.CountOf("CompileShader");
        ClearTo(0, 0, 0);
        Activate(created->program.get(), created->output.parameters.get(), {});
        DrawQuad();
        return ReadPixel(16, 16);
    }

    static void Overwrite(const fs::path& file, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next device looks for it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_P(ProgramBinaryCacheTest, ASecondRunLoadsTheProgramWrittenByTheFirst)
{
    // The flag starts as the opposite of what is expected, so a result that was never written
    // fails the test.
    bool fromCache = true;
    size_t compiles = 0;
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(WithFragment(kRedFragment), &fromCache, &compiles));
    EXPECT_FALSE(fromCache);
    // One compile each for the vertex and the fragment shader. The second run must need none.
    EXPECT_EQ(2u, compiles);
    const std::vector<fs::path> files = CacheFiles();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(32u, files[0].filename().string().size());
    // A file begins with the binary format, a four-byte GLenum, so anything larger also holds
    // program data.
    EXPECT_GT(fs::file_size(files[0]), 4u);

    Restart();
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(WithFragment(kRedFragment), &fromCache, &compiles));
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(0u, compiles);
}

TEST_P(ProgramBinaryCacheTest, CachedBinariesAreTheUsersAloneWhateverTheUmask)
{
    // With a umask of 0 nothing is masked off, so the 0600 must come from the cache itself. The
    // umask belongs to the whole process and is put back right after the draw, before an assertion
    // can leave the test.
    const mode_t previous = umask(0);
    DrawWith(WithFragment(kGreenFragment));
    umask(previous);
    const std::vector<fs::path> files = CacheFiles();
    ASSERT_EQ(1u, files.size());
    struct stat info{};
    ASSERT_EQ(0, stat(files[0].c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
}

TEST_P(ProgramBinaryCacheTest, EachProgramOnlyEverLoadsItsOwnBinary)
{
    DrawWith(WithFragment(kRedFragment));
    DrawWith(WithFragment(kGreenFragment));
    EXPECT_EQ(2u, CacheFiles().size());

    Restart();
    bool fromCache = false;
    // Green is drawn first this time, the reverse of the order in which the files were written, so
    // a lookup that went by order would give the wrong colour.
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), DrawWith(WithFragment(kGreenFragment), &fromCache));
    EXPECT_TRUE(fromCache);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(WithFragment(kRedFragment), &fromCache));
    EXPECT_TRUE(fromCache);

    // The fog variants and another driver keep their binaries apart too.
    const std::string base = GetProgramBinaryCachePath("v", "f", 0);
    EXPECT_NE(base, GetProgramBinaryCachePath("v", "f", 1));
    // Both pairs join to the same text "vf", so the path has to depend on where the vertex source
    // ends as well.
    EXPECT_NE(base, GetProgramBinaryCachePath("vf", "", 0));
    GraphicsCaps otherDriver = GetGraphicsCaps();
    // Only the version string changes here, which is enough to move every path. A driver update
    // thus never meets binaries from the old driver.
    otherDriver.versionString += " (newer)";
    ASSERT_TRUE(InitProgramBinaryCache(otherDriver));
    EXPECT_NE(base, GetProgramBinaryCachePath("v", "f", 0));
    // Going back to the real caps restores the global settings and shows that equal input gives
    // the same path again.
    ASSERT_TRUE(InitProgramBinaryCache(GetGraphicsCaps()));
    EXPECT_EQ(base, GetProgramBinaryCachePath("v", "f", 0));
}

TEST_P(ProgramBinaryCacheTest, ABadCacheFileFallsBackToCompilingAndIsReplaced)
{
    DrawWith(WithFragment(kRedFragment));
    const fs::path file = CacheFiles().at(0);
    // The format at the head of a valid file is kept, so that two of the cases below get past a
    // check of the format and fail only on what follows it.
    std::string goodFormat(sizeof(GLenum), '\0');
    std::ifstream(file, std::ios::binary).read(goodFormat.data(), static_cast<std::streamsize>(goodFormat.size()));
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"too short", std::string("\x01\x02", 2)},
        {"unknown format", std::string(64, '\x5A')},
        {"known format, damaged body", goodFormat + std::string(64, '\x5A')},
        {"format only", goodFormat},
        {"empty", std::string()},
    };
    for (const auto& damaged : cases)
    {
        SCOPED_TRACE(damaged.name);
        // The file is damaged anew for each case, because the fallback of the case before has
        // already written a fresh binary in its place.
        Overwrite(file, damaged.bytes);
        Restart();
        // GL keeps an error until it is asked for, so the state is checked here first. An error
        // found after the draw then belongs to the load.
        ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        bool fromCache = true;
        size_t compiles = 0;
        EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(WithFragment(kRedFragment), &fromCache, &compiles));
        EXPECT_FALSE(fromCache);
        EXPECT_EQ(2u, compiles);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << "the driver never sees the bad file";
        EXPECT_GT(fs::file_size(file), 64u) << "the fresh binary replaces the bad one";
    }
}

TEST_P(ProgramBinaryCacheTest, AMissingFolderOnlyCostsARecompile)
{
    DrawWith(WithFragment(kRedFragment));
    fs::remove_all(CacheFolder());
    Restart();
    // The folder is there again before any program is created, so it is made while the device is
    // set up and not by the first write.
    EXPECT_TRUE(fs::is_directory(CacheFolder()));
    bool fromCache = true;
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(WithFragment(kRedFragment), &fromCache));
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(1u, CacheFiles().size());
}

TEST_P(ProgramBinaryCacheTest, ExcludedRenderersDoNotUseTheCache)
{
    // All other caps come from a driver on which the cache works, so the renderer name alone
    // causes the refusal.
    GraphicsCaps caps = GetGraphicsCaps();
    caps.rendererString = "Vivante GC1000";
    EXPECT_FALSE(InitProgramBinaryCache(caps));
    caps.rendererString = "Immersion.16";
    EXPECT_FALSE(InitProgramBinaryCache(caps));
}

ORVEX_GFX_DEVICE_TEST_SUITE(ProgramBinaryCacheTest);

} // namespace

} // namespace Orvex
