// orvex-sample-audio: writes the sample game's clips.
//
//   orvex-sample-audio <output folder> [<clip name>...]
//       writes each named clip (every clip without names) as <name>.wav or
//       <name>.ogg into the folder; an unknown name or a file that cannot be
//       written fails naming it
//   orvex-sample-audio --list
//       prints each clip's file name, one a line

#include "content/audio/generator/ClipWriter.h"
#include "content/audio/generator/SampleClips.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace Orvex::sampleaudio;

// Replaces an existing file. A failed open leaves the stream in an error state, so the write does
// nothing and the final check returns false.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check so that errors in writing buffered bytes are noticed too.
    return static_cast<bool>(file.flush());
}

// Makes and encodes the whole clip in memory first, so a refused format leaves no file behind.
bool WriteClip(const std::filesystem::path& folder, const ClipRecipe& recipe)
{
    const Clip clip = recipe.make();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (recipe.container == Container::kWav)
        bytes = EncodeWav(clip);
    else if (!EncodeOggVorbis(clip, bytes, error))
    {
        std::fprintf(stderr, "orvex-sample-audio: %s: %s\n", recipe.name, error.c_str());
        return false;
    }
    const std::filesystem::path path = folder / ClipFileName(recipe);
    if (!WriteBytes(path, bytes))
    {
        std::fprintf(stderr, "orvex-sample-audio: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Reports each unknown name instead of stopping at the first. A null is stored for such a name, so
// the caller must test known before using the list.
std::vector<const ClipRecipe*> ChosenRecipes(int argc, char** argv, bool& known)
{
    std::vector<const ClipRecipe*> chosen;
    known = true;
    for (int i = 2; i < argc; ++i)
    {
        const ClipRecipe* recipe = FindClipRecipe(argv[i]);
        if (recipe == nullptr)
        {
            std::fprintf(stderr, "orvex-sample-audio: no clip named '%s'\n", argv[i]);
            known = false;
        }
        chosen.push_back(recipe);
    }
    // Only the folder was given, so the whole table is chosen.
    if (argc == 2)
        for (const ClipRecipe& recipe : ClipRecipes())
            chosen.push_back(&recipe);
    return chosen;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list")
    {
        for (const ClipRecipe& recipe : ClipRecipes())
            std::printf("%s\n", ClipFileName(recipe).c_str());
        return 0;
    }
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: orvex-sample-audio <output folder> [<clip name>...]\n"
                             "       orvex-sample-audio --list\n");
        return 2;
    }
    bool known = false;
    const std::vector<const ClipRecipe*> chosen = ChosenRecipes(argc, argv, known);
    // Leaves before the folder is created, so one misspelt name means nothing is written.
    if (!known)
        return 1;
    std::error_code ec;
    // The error code keeps this from throwing. It isn't examined, because a missing folder shows
    // up as a failed write below.
    std::filesystem::create_directories(argv[1], ec);
    // Stops at the first failure; clips written before it remain in the folder.
    for (const ClipRecipe* recipe : chosen)
        if (!WriteClip(argv[1], *recipe))
            return 1;
    return 0;
}
