/*
 * Answers what faces a system font file has from built-in rows instead of the file itself. The
 * host's version flags are reduced to one variant, and the rows whose range includes it are copied
 * into a map from base name to face index to face information. The first look-up does this
 * filling, so the flags must be set before it. Later flag changes take effect only after the table
 * is destroyed and filled again.
 */
#include "engine/text/SystemFontTable.h"

#include <map>

namespace Orvex
{
namespace
{
using FaceRows = std::map<int, SystemFontFaceInfo>;
using FontTable = std::map<std::string, FaceRows>;

FontTable* g_Table = nullptr;
SystemVersionFlags g_Version;

// Variants in order: 4.2, 5.0, 6.0, 7.0, 8.0, 8.1, 8.2.
enum Variant
{
    k4_2,
    k5_0,
    k6_0,
    k7_0,
    k8_0,
    k8_1,
    k8_2,
};

struct TableRow
{
    const char* file;
    int face;
    const char* family;
    const char* style;
    int styleFlags;
    int faceFlags;
    int firstVariant;
    int lastVariant;
};

// Both ends of a variant range are inclusive. Rows for the same file and face must not overlap in
// range, because the later one would silently replace the earlier. STHeiti-Light, for example, is
// split into 4.2, 5.0 to 6.0, 7.0 and 8.0 to 8.2.
const TableRow kRows[] = {
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 2105, k4_2, k4_2},
    {"Arial", 0, "Arial", "Regular", 0, 2137, k4_2, k8_2},
    {"ArialBold", 0, "Arial", "Bold", 2, 2137, k4_2, k8_2},
    {"ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137, k4_2, k8_2},
    {"ArialItalic", 0, "Arial", "Italic", 1, 2137, k4_2, k8_2},
    {"HiraginoKakuGothicProNW3", 0, "Hiragino Kaku Gothic ProN", "W3", 0, 57, k4_2, k6_0},
    {"HiraginoKakuGothicProNW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57, k4_2, k6_0},
    {"LastResort", 0, ".LastResort", "Regular", 0, 2073, k4_2, k8_2},
    {"STHeiti-Light", 0, "Heiti TC", "Light", 0, 2075, k4_2, k4_2},
    {"STHeiti-Medium", 0, "Heiti TC", "Medium", 2, 2073, k4_2, k4_2},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537, k5_0, k8_2},
    {"STHeiti-Light", 0, "Heiti TC", "Light", 0, 2105, k5_0, k6_0},
    {"STHeiti-Light", 0, "Heiti TC", "Light", 0, 2105, k8_0, k8_2},
    {"STHeiti-Medium", 0, "Heiti TC", "Medium", 2, 2105, k5_0, k6_0},
    {"STHeiti-Medium", 0, "Heiti TC", "Medium", 2, 2105, k8_0, k8_2},
    {"HiraginoKakuGothicW3", 0, "Hiragino Kaku Gothic ProN", "W3", 0, 57, k7_0, k8_2},
    {"HiraginoKakuGothicW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57, k7_0, k8_2},
    // In 7.0 five hidden faces come before the Heiti face.
    {"STHeiti-Light", 5, "Heiti TC", "Light", 0, 2105, k7_0, k7_0},
    {"STHeiti-Medium", 5, "Heiti TC", "Medium", 2, 2105, k7_0, k7_0},
    {"AlNile", 0, "Al Nile", "Regular", 0, 2073, k8_1, k8_2},
    {"AlNile", 1, "Al Nile", "Bold", 2, 2073, k8_1, k8_2},
    {"AlNile", 2, ".Al Nile PUA", "Regular", 0, 2073, k8_1, k8_2},
    {"AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073, k8_1, k8_2},
    {"GeezaProBold", 0, "Geeza Pro", "Bold", 0, 2073, k4_2, k8_0},
    {"Kailasa", 0, "Kailasa", "Bold", 0, 2137, k4_2, k8_2},
    {"PhoneKeyCapsTwo", 0, ".PhoneKeyCapsTwo", "Regular", 2, 2137, k4_2, k8_2},
    {"Zapfino", 0, "Zapfino", "Regular", 1, 2073, k4_2, k8_2},
};

// The variant of the running system, or -1 below 4.2.
int CurrentVariant()
{
    // The flags mean "at least", so a 7.0 system also has the 6.0 and 5.0 flags set. Testing the
    // newest first is what makes it k7_0.
    const SystemVersionFlags& v = g_Version;
    if (v.v8_2)
        return k8_2;
    if (v.v8_1)
        return k8_1;
    if (v.v8_0)
        return k8_0;
    if (v.v7_0)
        return k7_0;
    if (v.v6_0)
        return k6_0;
    if (v.v5_0)
        return k5_0;
    if (v.v4_2)
        return k4_2;
    return -1;
}
} // namespace

void SetSystemFontVersionFlags(const SystemVersionFlags& flags)
{
    g_Version = flags;
}

void CreateSystemFontTable()
{
    if (g_Table == nullptr)
        g_Table = new FontTable();
}

void DestroySystemFontTable()
{
    delete g_Table;
    g_Table = nullptr;
}

// Replaces an existing row for the same file and face. The family and style pointers are stored as
// they are, so the strings must outlive the table; the base name is copied.
void AddSystemFontTableRow(const char* baseName, int faceIndex, const char* family, const char* style, int styleFlags,
                           int faceFlags)
{
    CreateSystemFontTable();
    (*g_Table)[baseName][faceIndex] = SystemFontFaceInfo{family, style, styleFlags, faceFlags};
}

void FillSystemFontTable()
{
    CreateSystemFontTable();
    // Any row counts as filled, so rows added by hand before the first look-up keep the built-in
    // ones out.
    if (!g_Table->empty())
        return;
    const int variant = CurrentVariant();
    // With no version flag set the table stays empty, every look-up misses, and the next one tries
    // again.
    if (variant < 0)
        return;
    for (const TableRow& row : kRows)
        if (variant >= row.firstVariant && variant <= row.lastVariant)
            AddSystemFontTableRow(row.file, row.face, row.family, row.style, row.styleFlags, row.faceFlags);
}

bool LookupSystemFontTable(const std::string& baseName, int faceIndex, SystemFontFaceInfo& info, int& faceCount,
                           bool& found)
{
    FillSystemFontTable();
    auto file = g_Table->find(baseName);
    // On a miss, faceCount, found and info are left untouched.
    if (file == g_Table->end() || file->second.empty())
        return false;
    // The count comes from the highest face index with a row, not from the number of rows. In 7.0
    // STHeiti-Light has a row for face 5 alone: the count is 6, and faces 0 to 4 return true with
    // found false.
    faceCount = file->second.rbegin()->first + 1;
    auto row = file->second.find(faceIndex);
    found = row != file->second.end();
    if (found)
        info = row->second;
    return true;
}

// Counts base names, not faces: the four AlNile rows add one.
int CountSystemFontTableFiles()
{
    return g_Table != nullptr ? static_cast<int>(g_Table->size()) : 0;
}

} // namespace Orvex
