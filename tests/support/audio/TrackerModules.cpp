/*
 * Builds tiny tracker modules byte by byte, each with the same sine sample and a single note in
 * row 0. The builders append fields in file order through ByteWriter. Where a field holds the
 * offset or length of something written later, they append zeros, remember the place and patch it
 * once the value is known. The order of calls is therefore the file layout, and adding or dropping
 * a field shifts everything after it.
 */
#include "tests/support/audio/TestSounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace audio_test
{
namespace
{
// Little- or big-endian fields appended to, or patched into, a byte vector.
class ByteWriter
{
public:
    std::vector<std::uint8_t> bytes;

    std::size_t Size() const { return bytes.size(); }
    void U8(int value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    // Grow returns the offset where the new bytes begin, so appending and patching share one
    // routine and one byte order.
    void U16(unsigned value) { U16At(Grow(2), value); }
    void U32(unsigned value) { U32At(Grow(4), value); }
    void U16BE(unsigned value)
    {
        U8(static_cast<int>(value >> 8));
        U8(static_cast<int>(value & 0xFF));
    }
    void Text(const char* text, std::size_t width)
    {
        // Shorter text is padded with zeros, and longer text is cut at the width with no
        // terminator. "sine" in a width of 22 leaves 18 zero bytes.
        const std::size_t at = Grow(width);
        std::memcpy(&bytes[at], text, std::min(width, std::strlen(text)));
    }
    void Zeros(std::size_t count) { Grow(count); }
    void PadTo(std::size_t size)
    {
        if (bytes.size() < size)
            Grow(size - bytes.size());
    }
    // Overwrites bytes that must already exist; it does not grow the vector. The value 0x1320 is
    // stored as 0x20, 0x13.
    void U16At(std::size_t at, unsigned value)
    {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void U32At(std::size_t at, unsigned value)
    {
        U16At(at, value & 0xFFFF);
        U16At(at + 2, value >> 16);
    }
    void Append(const std::vector<std::uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

private:
    std::size_t Grow(std::size_t count)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + count, 0);
        return at;
    }
};

constexpr int kSampleLength = 2048;
constexpr int kRows = 64;

// One cycle of a loud sine every 32 samples, signed 8-bit.
std::vector<std::uint8_t> SignedSample()
{
    std::vector<std::uint8_t> sample(kSampleLength);
    // 0.19635 is about 2 pi / 32, so 2048 samples hold 64 whole cycles. The peak of 100 fits a
    // signed byte: index 8 gives 100, and index 24 gives -100, stored as 0x9C.
    for (int i = 0; i < kSampleLength; ++i)
        sample[i] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(100.0 * std::sin(i * 0.19635))));
    return sample;
}

// Four channels, one sample, a note in the first row, speed 1.
std::vector<std::uint8_t> ModModule()
{
    ByteWriter w;
    w.Text("test mod", 20);
    w.Zeros(22);
    // MOD stores sample lengths in 16-bit words, so 2048 bytes become 1024 and kSampleLength has
    // to stay even.
    w.U16BE(kSampleLength / 2);
    w.U8(0);  // finetune
    w.U8(64); // volume
    w.U16BE(0);
    w.U16BE(1);
    // The header has a fixed 31 sample slots of 30 bytes each, so the 30 unused ones must be
    // written too.
    for (int i = 1; i < 31; ++i)
    {
        w.Zeros(22 + 2 + 2);
        w.U16BE(0);
        w.U16BE(1);
    }
    w.U8(1);   // song length
    w.U8(127); // restart
    // The order table always has 128 entries; all zeros means that the one song position plays
    // pattern 0.
    w.Zeros(128);
    w.Text("M.K.", 4);
    const std::size_t pattern = w.Size();
    w.Zeros(kRows * 4 * 4);
    // Row 0, channel 0: sample 1 at period 428; channel 1: speed 1.
    w.bytes[pattern + 0] = 0x01;
    // The period is split over two bytes: 0x1 in the low half of the first and 0xAC here make
    // 0x1AC = 428. The high half of the third byte holds the low bits of the sample number, so
    // 0x10 is sample 1.
    w.bytes[pattern + 1] = 0xAC;
    w.bytes[pattern + 2] = 0x10;
    // The MOD header has no speed field, so effect F sets the speed from the pattern. Cells are 4
    // bytes, so channel 1 starts at pattern + 4.
    w.bytes[pattern + 4 + 2] = 0x0F;
    w.bytes[pattern + 4 + 3] = 0x01;
    w.Append(SignedSample());
    return w.bytes;
}

// S3M stores block positions in units of 16 bytes, so each block is padded to a multiple of 16
// before its offset is divided and patched in. The instrument, for example, starts at 112 and is
// stored as 7.
std::vector<std::uint8_t> S3mModule()
{
    ByteWriter w;
    w.Text("test s3m", 28);
    w.U8(0x1A);
    w.U8(16);
    w.Zeros(2);
    w.U16(2);      // orders
    w.U16(1);      // instruments
    w.U16(1);      // patterns
    w.U16(0);      // flags
    w.U16(0x1320); // tracker version
    w.U16(2);      // unsigned samples
    w.Text("SCRM", 4);
    w.U8(64);   // global volume
    w.U8(1);    // speed
    w.U8(125);  // tempo
    w.U8(0xB0); // stereo, master volume 48
    w.Zeros(12);
    w.U8(0);
    w.U8(8);
    for (int c = 2; c < 32; ++c)
        w.U8(255);
    // The order list: pattern 0, then 255 as the end mark, matching the count of 2 above.
    w.U8(0);
    w.U8(255);
    const std::size_t pointers = w.Size();
    w.Zeros(4);
    w.PadTo((w.Size() + 15) / 16 * 16);
    const std::size_t instrument = w.Size();
    w.U16At(pointers, static_cast<unsigned>(instrument / 16));
    w.U8(1);
    w.Zeros(12);
    const std::size_t memseg = w.Size();
    w.Zeros(3);
    w.U32(kSampleLength);
    w.U32(0);
    w.U32(0);
    w.U8(64);
    w.Zeros(3);
    w.U32(8363);
    w.Zeros(12);
    w.Text("sine", 28);
    w.Text("SCRS", 4);
    w.PadTo((w.Size() + 15) / 16 * 16);
    const std::size_t pattern = w.Size();
    w.U16At(pointers + 2, static_cast<unsigned>(pattern / 16));
    w.U16(0);
    w.U8(0x20); // channel 0: note and instrument
    w.U8(0x40); // C-4
    w.U8(1);
    // A zero byte ends a row: the first closes row 0 after its note, and the other 63 are empty
    // rows.
    for (int row = 0; row < kRows; ++row)
        w.U8(0);
    // This length includes its own two bytes: 2 + 3 + 64 = 69.
    w.U16At(pattern, static_cast<unsigned>(w.Size() - pattern));
    w.PadTo((w.Size() + 15) / 16 * 16);
    const std::size_t data = w.Size() / 16;
    // The 24-bit position has its top byte first and then a little-endian word, so U32At cannot
    // write it. Offset 272 gives 17, stored as 00 11 00.
    w.bytes[memseg] = static_cast<std::uint8_t>(data >> 16);
    w.U16At(memseg + 1, static_cast<unsigned>(data & 0xFFFF));
    // Flipping the top bit turns signed into unsigned, as the header declares: 0 becomes 128 and
    // -100 becomes 28.
    for (std::uint8_t value : SignedSample())
        w.U8(value ^ 0x80);
    return w.bytes;
}

// IT pointers are plain byte offsets from the start of the file, so no block needs padding here.
std::vector<std::uint8_t> ItModule()
{
    ByteWriter w;
    w.Text("IMPM", 4);
    w.Text("test it", 26);
    w.U16(0x1004);
    w.U16(2);      // orders
    w.U16(0);      // instruments
    w.U16(1);      // samples
    w.U16(1);      // patterns
    w.U16(0x0214); // tracker version
    w.U16(0x0200); // compatible with
    w.U16(1);      // stereo, sample mode
    w.U16(0);
    w.U8(128); // global volume
    w.U8(48);  // mix volume
    w.U8(1);   // speed
    w.U8(125); // tempo
    w.U8(128); // separation
    w.U8(0);
    w.U16(0);
    w.U32(0);
    w.U32(0);
    w.U8(32);
    for (int c = 1; c < 64; ++c)
        w.U8(160); // disabled
    for (int c = 0; c < 64; ++c)
        w.U8(64);
    w.U8(0);
    w.U8(255);
    const std::size_t pointers = w.Size();
    // Room for the sample pointer and then the pattern pointer; with 0 instruments no instrument
    // pointers come before them.
    w.Zeros(8);
    const std::size_t sample = w.Size();
    w.U32At(pointers, static_cast<unsigned>(sample));
    w.Text("IMPS", 4);
    w.Zeros(12);
    w.U8(0);
    w.U8(64); // global volume
    w.U8(1);  // sample present, 8-bit mono
    w.U8(64); // volume
    w.Text("sine", 26);
    w.U8(1); // signed
    w.U8(0);
    w.U32(kSampleLength);
    w.U32(0);
    w.U32(0);
    w.U32(8363);
    w.U32(0);
    w.U32(0);
    const std::size_t dataPointer = w.Size();
    w.U32(0);
    w.Zeros(4);
    const std::size_t pattern = w.Size();
    w.U32At(pointers + 4, static_cast<unsigned>(pattern));
    w.U16(0);
    w.U16(kRows);
    w.Zeros(4);
    const std::size_t packed = w.Size();
    w.U8(0x81); // channel 1, mask follows
    w.U8(0x03); // note and instrument
    w.U8(60);
    w.U8(1);
    for (int row = 0; row < kRows; ++row)
        w.U8(0);
    // Counts only the packed rows, not the 8 header bytes before them: 4 + 64 = 68.
    w.U16At(pattern, static_cast<unsigned>(w.Size() - packed));
    w.U32At(dataPointer, static_cast<unsigned>(w.Size()));
    w.Append(SignedSample());
    return w.bytes;
}

std::vector<std::uint8_t> XmModule()
{
    ByteWriter w;
    w.Text("Extended Module: ", 17);
    w.Text("test xm", 20);
    w.U8(0x1A);
    w.Text("test", 20);
    w.U16(0x0104);
    const std::size_t header = w.Size();
    // The size counts from this field itself: 4 + 8 * 2 + 256 = 276, so PadTo adds nothing unless
    // the fields change.
    w.U32(276);
    w.U16(1);   // song length
    w.U16(0);   // restart
    w.U16(2);   // channels
    w.U16(1);   // patterns
    w.U16(1);   // instruments
    w.U16(1);   // linear frequencies
    w.U16(1);   // speed
    w.U16(125); // tempo
    w.Zeros(256);
    w.PadTo(header + 276);
    // The pattern header also counts its own size field: 4 + 1 + 2 + 2 = 9.
    w.U32(9);
    w.U8(0);
    w.U16(kRows);
    const std::size_t packedSize = w.Size();
    w.U16(0);
    const std::size_t packed = w.Size();
    w.U8(0x83); // note and instrument
    w.U8(49);   // C-4
    w.U8(1);
    // XM has no end-of-row mark, so every row needs a cell for both channels, and 0x80 is an empty
    // one. The packed size is 3 + 1 + 63 * 2 = 130.
    w.U8(0x80);
    for (int row = 1; row < kRows; ++row)
    {
        w.U8(0x80);
        w.U8(0x80);
    }
    w.U16At(packedSize, static_cast<unsigned>(w.Size() - packed));
    const std::size_t instrument = w.Size();
    w.U32(263);
    w.Text("sine", 22);
    w.U8(0);
    w.U16(1);  // samples
    w.U32(40); // sample header size
    w.PadTo(instrument + 263);
    // The sample header fields must add up to the 40 given above: 12 + 6 + 22.
    w.U32(kSampleLength);
    w.U32(0);
    w.U32(0);
    w.U8(64);  // volume
    w.U8(0);   // finetune
    w.U8(0);   // no loop, 8-bit
    w.U8(128); // panning
    w.U8(0);   // relative note
    w.U8(0);
    w.Text("sine", 22);
    // Sample data as deltas.
    int previous = 0;
    for (std::uint8_t value : SignedSample())
    {
        const int current = static_cast<std::int8_t>(value);
        // Each byte is the difference from the sample before, modulo 256, and the player's running
        // sum restores the values. Samples 0, 20, 38 are stored as 0, 20, 18.
        w.U8((current - previous) & 0xFF);
        previous = current;
    }
    return w.bytes;
}
} // namespace

std::vector<std::uint8_t> TrackerModule(Tracker tracker)
{
    switch (tracker)
    {
    case Tracker::kMod:
        return ModModule();
    case Tracker::kS3m:
        return S3mModule();
    case Tracker::kIt:
        return ItModule();
    case Tracker::kXm:
        return XmModule();
    }
    // Reached only for a value outside the enum, which gives an empty vector.
    return {};
}

} // namespace audio_test
