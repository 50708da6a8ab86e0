// The decoders in a process that does not link FFmpeg: its libraries are
// loaded by the first file opened, not before.

#include "platform/video/MovieSoundDecoder.h"
#include "platform/video/VideoDecoder.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavformat/version.h>
}

#include <dlfcn.h>
#include <fstream>

namespace platform
{
namespace
{
const char* const kFormatLibrary = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);

bool FormatLibraryLoaded()
{
    void* handle = dlopen(kFormatLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}
} // namespace

TEST(MediaLibraries, AreLoadedByTheFirstFileOpenedAndAnswerForIt)
{
    ASSERT_FALSE(FormatLibraryLoaded()) << "the test program should not link FFmpeg";
    Orvex::engine_test::ScopedTempFolder folder;
    const std::string path = folder / "notes.txt";
    std::ofstream(path) << "plain words, no pictures\n";

    VideoDecoder video;
    std::string error;
    EXPECT_FALSE(video.Open(path, &error));
    EXPECT_TRUE(FormatLibraryLoaded());
    // FFmpeg itself looked at the file: the refusal is its own, not a missing library.
    EXPECT_NE(error, "");
    EXPECT_EQ(error.find("cannot load"), std::string::npos) << error;

    MovieSoundDecoder sound;
    error.clear();
    EXPECT_FALSE(sound.Open(folder / "missing.avi", &error));
    EXPECT_NE(error.find("missing.avi"), std::string::npos) << error;
    EXPECT_FALSE(sound.IsOpen());
}

} // namespace platform
