// Seed inputs for the fuzz targets, made from what the project itself holds:
// the objects of the sample data, objects and images written by the engine,
// the audio test fixtures' encoded sounds, the documented input-script lines.
// Each seed carries the leading selector bytes its target expects.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/Mesh.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "engine/transfer/SerializeFlags.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/audio/TestSounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Orvex;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Root of the seed folders. main sets it before the first writer runs, and WriteSeed builds its
// paths from it.
fs::path g_Fuzz;

// Writes one seed as the prefix bytes followed by the body, to area/corpus/target/name under the
// fuzz folder, for example textures/corpus/fuzz_image_decoders/engine.png. A target that takes no
// selector gets a null prefix with size 0.
void WriteSeed(const char* area, const char* target, const std::string& name, std::uint8_t const* prefix,
               std::size_t prefixSize, const Bytes& body)
{
    const fs::path folder = g_Fuzz / area / "corpus" / target;
    fs::create_directories(folder);
    // Truncating lets a second run replace seeds of the same name; files with other names in the
    // folder stay.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(prefix), static_cast<std::streamsize>(prefixSize));
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

// For targets with a single selector byte. The address of the parameter is enough, as the bytes
// are written before the call returns.
void WriteSeed(const char* area, const char* target, const std::string& name, std::uint8_t prefix, const Bytes& body)
{
    WriteSeed(area, target, name, &prefix, 1, body);
}

// The text goes out as it is, with no selector byte and no terminating zero.
void WriteText(const char* area, const char* target, const std::string& name, const std::string& text)
{
    WriteSeed(area, target, name, nullptr, 0, Bytes(text.begin(), text.end()));
}

// Handed to StartObjectModel in main beside the core classes, ahead of the writers that produce
// Texture2D and Mesh objects.
void RegisterSeedClasses()
{
    RegisterTexturesClasses();
    RegisterClassWithCallbacks<Mesh>();
}

// Every object of the sample's serialized files, by class ID.
std::multimap<int, Bytes> SampleObjects(const fs::path& dataFolder)
{
    // A multimap, because a class ID usually has many objects. Equal keys keep the order they were
    // inserted in, so seed numbers follow the file order and then the object IDs.
    std::multimap<int, Bytes> objects;
    for (const char* name : {"mainData", "sharedassets0.assets"})
    {
        SerializedFile file;
        // A file that cannot be read is reported and passed over, so the other one still gives its
        // objects.
        if (!file.InitializeRead((dataFolder / name).string(), ResourceImageGroup{}, 4096, 4, 0))
        {
            std::fprintf(stderr, "cannot read %s\n", (dataFolder / name).c_str());
            continue;
        }
        // IDs start at 1 and the highest one is included. Numbers in between may be unused, hence
        // the IsAvailable test.
        for (int id = 1; id <= file.GetHighestID(); ++id)
        {
            Bytes bytes;
            if (file.IsAvailable(id) && file.ReadObjectBytes(id, bytes))
                objects.emplace(file.GetClassID(id), std::move(bytes));
        }
    }
    return objects;
}

void WriteSampleObjectSeeds(const std::multimap<int, Bytes>& objects)
{
    // Object reads: game objects and transforms as a serialized file stores them.
    int n = 0;
    // Each pair is a class ID and the selector byte for it. The counter runs on across both
    // classes: with three objects of class 1 and two of class 4, sample-0 to sample-2 start with
    // byte 1, and sample-3 and sample-4 with byte 3.
    for (const auto& [classID, prefix] : {std::pair{1, 1}, std::pair{4, 3}})
        for (auto [it, end] = objects.equal_range(classID); it != end; ++it)
            WriteSeed("serialize", "fuzz_object_read", "sample-" + std::to_string(n++), std::uint8_t(prefix),
                      it->second);
    // Settings: time manager, 2D physics settings, physics manager.
    n = 0;
    // The numbering can start again at 0 because these seeds go to another target's folder.
    for (const auto& [classID, prefix] : {std::pair{5, 0}, std::pair{19, 1}, std::pair{55, 2}})
        for (auto [it, end] = objects.equal_range(classID); it != end; ++it)
            WriteSeed("physics", "fuzz_settings_read", "sample-" + std::to_string(n++), std::uint8_t(prefix),
                      it->second);
    // Meshes, plain and (re-written by the engine) compressed.
    n = 0;
    for (auto [it, end] = objects.equal_range(43); it != end; ++it)
    {
        Mesh* mesh = ProduceObject<Mesh>();
        ReadObjectFromVector(*mesh, it->second, kTransferSerializedFile);
        // The mesh is read once and written three times, giving sample-0-0, sample-0-1 and
        // sample-0-3 for the first one. The last number is the compression level; the selector
        // byte is 1 for all of them.
        for (const std::uint8_t level : {0, 1, 3})
        {
            mesh->SetMeshCompression(level);
            Bytes bytes;
            WriteObjectToVector(*mesh, bytes);
            WriteSeed("mesh", "fuzz_mesh_read", "sample-" + std::to_string(n) + "-" + std::to_string(level), 1,
                      bytes);
        }
        // Produced objects are not freed by scope, so each one is destroyed by hand once its bytes
        // are written.
        DestroySingleObject(mesh);
        ++n;
    }
}

void WriteTextureSeeds()
{
    // The table mixes plain and block-compressed formats, square and oblong sizes, one size that
    // is no power of two (5 by 3), and textures with and without mipmaps.
    const struct
    {
        int format, width, height, flags;
    } textures[] = {
        {kTexFormatRGBA32, 4, 4, 0},  {kTexFormatRGB24, 8, 8, kTextureCreateMipMaps}, {kTexFormatAlpha8, 5, 3, 0},
        {kTexFormatARGB4444, 4, 4, 0}, {kTexFormatRGB565, 16, 8, kTextureCreateMipMaps}, {kTexFormatDXT1, 8, 8, 0},
        {kTexFormatDXT5, 8, 4, kTextureCreateMipMaps}, {kTexFormatPVRTC_RGBA4, 8, 8, 0},
        {kTexFormatETC_RGB4, 8, 8, 0}, {kTexFormatETC2_RGBA8, 4, 4, 0},
    };
    int n = 0;
    for (const auto& t : textures)
    {
        Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
        // A format that InitTexture turns down gives no seed. The counter moves only on success,
        // so the names have no gaps, but a number is then not the row in the table.
        if (texture->InitTexture(t.width, t.height, t.format, t.flags))
        {
            Bytes bytes;
            WriteObjectToVector(*texture, bytes);
            WriteSeed("textures", "fuzz_texture_read", "engine-" + std::to_string(n++), 0, bytes);
        }
        DestroySingleObject(texture);
    }
}

void WriteImageSeeds()
{
    OwnedImage image(8, 6, kTexFormatRGBA32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // Rows are packed at four bytes a pixel: the pixel at x 3, y 2 starts at (2 * 8 + 3) *
            // 4 = 76.
            std::uint8_t* pixel = image.GetData() + (y * 8 + x) * 4;
            // The factors keep the gradients within a byte at this size: red reaches 7 * 32 = 224,
            // green 5 * 40 = 200, and alpha falls to 255 - 7 * 16 = 143. A larger image would wrap
            // around.
            pixel[0] = std::uint8_t(x * 32);
            pixel[1] = std::uint8_t(y * 40);
            pixel[2] = std::uint8_t(128);
            pixel[3] = std::uint8_t(255 - x * 16);
        }
    Bytes png;
    if (EncodeImagePNG(image, png))
        WriteSeed("textures", "fuzz_image_decoders", "engine.png", nullptr, 0, png);
    // Two qualities, so that the two files differ in how strongly they are compressed.
    for (const int quality : {20, 90})
    {
        Bytes jpeg;
        if (EncodeImageJPEG(image, jpeg, quality))
            WriteSeed("textures", "fuzz_image_decoders", "engine-" + std::to_string(quality) + ".jpg", nullptr, 0,
                      jpeg);
    }
}

// Compressed blocks as the image target's second half reads them: a format
// pick, a size byte (log2 width, log2 height), then the blocks of an engine texture.
void WriteBlockSeeds()
{
    // The index into this array is written as the pick byte, so the order is part of the seed
    // format. The loop bound of 7 is the array's length and has to follow it.
    const int formats[] = {kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4,
                           kTexFormatETC2_RGB,   kTexFormatETC2_RGBA1,  kTexFormatETC2_RGBA8};
    for (std::uint8_t pick = 0; pick < 7; ++pick)
    {
        Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
        if (texture->InitTexture(8, 8, formats[pick]))
        {
            // Both sides are 8 pixels, which is 2 to the power of 3, so the size byte is 3 * 8 + 3
            // = 27.
            const std::uint8_t prefix[] = {pick, (3 << 3) | 3};
            // Points into the texture's own data, so the copy is made before the texture is
            // destroyed.
            const std::uint8_t* data = texture->GetRawImageData();
            WriteSeed("textures", "fuzz_image_decoders", "blocks-" + std::to_string(pick), prefix, sizeof prefix,
                      Bytes(data, data + texture->GetRawImageDataSize()));
        }
        DestroySingleObject(texture);
    }
}

void WriteRichTextSeeds()
{
    // The last size, 2400000000, is above the largest signed 32-bit number, 2147483647.
    const char16_t* texts[] = {
        u"<size=20>x</size>",
        u"<quad material=1 size=20 x=0.5 y=0 width=0.5 height=1>",
        u"<color=#ff000080>red</color><color=lightblue>b</color><b><i>bi</i></b>",
        u"<material=2>m</material><size=2400000000>big</size>",
    };
    int n = 0;
    for (const char16_t* text : texts)
    {
        const std::u16string s(text);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
        // The body is the raw UTF-16 units in the machine's byte order without a terminator: the
        // 17 characters of the first text make 34 bytes.
        WriteSeed("text", "fuzz_rich_text", "tags-" + std::to_string(n++), nullptr, 0,
                  Bytes(bytes, bytes + s.size() * 2));
    }
}

void WriteAudioSeeds()
{
    // The selector byte picks the type the data is said to be: 0 unknown, 3 MPEG, 4 Ogg Vorbis, 6 WAV.
    const std::vector<float> mono = audio_test::Sine(440.0f, 0.5f, 8000, 800);
    const std::vector<float> stereo = audio_test::Sine(220.0f, 0.25f, 11025, 1200);
    const struct
    {
        audio_test::Container container;
        const char* name;
        std::uint8_t type;
    } files[] = {
        {audio_test::Container::kWav16, "wav16", 6},
        {audio_test::Container::kWav32, "wav32", 6},
        {audio_test::Container::kOggVorbis, "ogg", 4},
        {audio_test::Container::kMp3, "mp3", 3},
    };
    // Each container gives two seeds: a mono sound under its own type, and a stereo one under type
    // 0, where the selector does not tell the decoder what the data is.
    for (const auto& file : files)
    {
        WriteSeed("audio", "fuzz_audio_decoders", std::string(file.name) + "-mono", file.type,
                  audio_test::Encode(file.container, mono, 1, 8000));
        // The channel count and the rate repeat what the stereo sound was made with above.
        WriteSeed("audio", "fuzz_audio_decoders", std::string(file.name) + "-unknown", 0,
                  audio_test::Encode(file.container, stereo, 2, 11025));
    }
}

void WriteInputScriptSeeds()
{
    WriteText("uikit", "fuzz_input_script", "player-test",
              "2 touch 1 began 10 10\n2 touch 1 ended 12 10\n3 controller 1 connect extended\n"
              "3 controller 1 button a down\n4 key down space\n");
    // The leading numbers never go down within a script, and each entry ends with a line break.
    WriteText("uikit", "fuzz_input_script", "every-kind",
              "# every kind of entry\n"
              "3 touch 1 began 120 80 2\n3 touch 2 moved 1.5 -4\n3 touch 2 stationary 0 0\n4 touch 1 lost\n"
              "4 touch 2 canceled 3 3\n5 key down left shift\n5 key up left shift\n6 text \"hello\"\n"
              "7 text backspace\n7 text return\n7 text done\n7 text cancel\n7 text hidden\n"
              "7 keyboard-frame 0 200 320 120\n8 controller 1 connect extended\n8 controller 2 connect gamepad\n"
              "9 controller 1 button lshoulder down\n9 controller 1 button rtrigger up\n"
              "9 controller 1 axis lefty 0.5\n9 controller 2 axis rightx -1\n10 controller 1 pause\n"
              "11 controller 1 disconnect\n12 screen connect 2 1280 720\n13 screen disconnect 2\n");
    // The word "wiggle" occurs in neither of the scripts above, which makes this the seed for a
    // line that does not fit.
    WriteText("uikit", "fuzz_input_script", "refused", "1 touch 1 wiggle 0 0\n");
}

void WriteUserDefaultsSeeds()
{
    // The process ID keeps two runs at the same time from using one file.
    const fs::path file = fs::temp_directory_path() / ("orvex-fuzz-seeds-" + std::to_string(::getpid()));
    {
        // The inner scope ends the store's life before its file is read back.
        platform::UserDefaults store(file);
        store.SetBool("sound", true);
        // Too large for 32 bits, so the seed holds a wide negative integer.
        store.SetInteger("coins", -1234567890123);
        store.SetDouble("volume", 0.75);
        // Tab, line break and backslash are characters that a text format has to treat specially.
        store.SetString("name", "tab\there\nnewline \\ back", "owner one");
        store.SetString("empty", "");
        store.SetInteger("level", 7, "owner two");
        store.Synchronize();
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty, and then no seed is written.
    if (!bytes.empty())
        WriteSeed("foundation", "fuzz_user_defaults", "engine-store", nullptr, 0, bytes);
    fs::remove(file);
}

} // namespace

int main(int argc, char** argv)
{
    // The program name counts as one argument, so exactly two folders have to be given.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: orvex-fuzz-seeds <Data folder> <fuzz folder>\n");
        return 2;
    }
    g_Fuzz = argv[2];
    // Has to come before the mesh, texture and block writers, which produce engine objects.
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterSeedClasses});
    WriteSampleObjectSeeds(SampleObjects(argv[1]));
    WriteTextureSeeds();
    WriteImageSeeds();
    WriteBlockSeeds();
    WriteRichTextSeeds();
    WriteAudioSeeds();
    WriteInputScriptSeeds();
    WriteUserDefaultsSeeds();
    return 0;
}
