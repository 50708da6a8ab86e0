/*
 * Maps built-in shader parameter and texture names to fixed indices and back. The constant arrays
 * give each name its index by position and answer index-to-name queries directly. For the other
 * direction, CreateTables copies names and indices into heap tables, adds aliases and sorts them,
 * and Lookup searches them by halving. One atomic pointer publishes all the tables: readers load
 * it without the mutex, which building and freeing take. A lookup that finds no tables builds them
 * first; freeing must not overlap a lookup, which goes on using the tables after loading the
 * pointer.
 */
#include "engine/shaders/BuiltinParamNames.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// Position is the index, so the order must match BuiltinPerDrawMatrix: "_glesNormalMatrix" sits at
// 14, the value of kPerDrawMatrixNormal. A surplus name fails to compile, but a shortfall leaves
// null entries, from which MakeTable can't make strings.
const char* const kPerDrawMatrixNames[kBuiltinPerDrawMatrixCount] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

// This name has no index and is in none of the tables; IsPerDrawVectorParam compares against it
// directly.
const char* const kPerDrawVectorName = "orvex_Scale";

// The order must match BuiltinVectorParam. The light groups hold eight entries each, which puts
// "orvex_LightPosition0" at 8 and "orvex_LightAtten0" at 24. A name inserted in the middle would
// shift the later ones away from the enum's values.
const char* const kVectorNames[kBuiltinVectorParamCount] = {
    "orvex_LightColor0",
    "orvex_LightColor1",
    "orvex_LightColor2",
    "orvex_LightColor3",
    "orvex_LightColor4",
    "orvex_LightColor5",
    "orvex_LightColor6",
    "orvex_LightColor7",
    "orvex_LightPosition0",
    "orvex_LightPosition1",
    "orvex_LightPosition2",
    "orvex_LightPosition3",
    "orvex_LightPosition4",
    "orvex_LightPosition5",
    "orvex_LightPosition6",
    "orvex_LightPosition7",
    "orvex_SpotDirection0",
    "orvex_SpotDirection1",
    "orvex_SpotDirection2",
    "orvex_SpotDirection3",
    "orvex_SpotDirection4",
    "orvex_SpotDirection5",
    "orvex_SpotDirection6",
    "orvex_SpotDirection7",
    "orvex_LightAtten0",
    "orvex_LightAtten1",
    "orvex_LightAtten2",
    "orvex_LightAtten3",
    "orvex_LightAtten4",
    "orvex_LightAtten5",
    "orvex_LightAtten6",
    "orvex_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "orvex_Ambient",
    "orvex_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "orvex_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "orvex_ShadowSplitSpheres0",
    "orvex_ShadowSplitSpheres1",
    "orvex_ShadowSplitSpheres2",
    "orvex_ShadowSplitSpheres3",
    "orvex_ShadowSplitSqRadii",
    "orvex_ShadowFadeCenterAndType",
    "orvex_SHAr",
    "orvex_SHAg",
    "orvex_SHAb",
    "orvex_SHBr",
    "orvex_SHBg",
    "orvex_SHBb",
    "orvex_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "orvex_DeltaTime",
    "orvex_4LightPosX0",
    "orvex_4LightPosY0",
    "orvex_4LightPosZ0",
    "orvex_4LightAtten0",
    "orvex_LightmapST",
    "orvex_FogStart",
    "orvex_FogEnd",
    "orvex_FogDensity",
    "orvex_FogColor",
    "orvex_ColorSpaceGrey",
    "orvex_NPOTScale",
    "orvex_CameraWorldClipPlanes0",
    "orvex_CameraWorldClipPlanes1",
    "orvex_CameraWorldClipPlanes2",
    "orvex_CameraWorldClipPlanes3",
    "orvex_CameraWorldClipPlanes4",
    "orvex_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "orvex_Lightmap_TexelSize",
    "orvex_LightmapInd_TexelSize",
    "orvex_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "orvex_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};

// CreateTables refers to the shadow matrices here by the literal indices 5 to 8, so moving them
// means changing both places.
const char* const kMatrixNames[kBuiltinMatrixParamCount] = {
    "orvex_MatrixV",  "glstate_matrix_projection",
    "orvex_MatrixVP", "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",
    "_World2Shadow1", "_World2Shadow2",
    "_World2Shadow3", "orvex_LightmapMatrix",
    "_Projector",     "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
};

// The two spellings "gray" (3) and "grey" (4) are separate entries with their own indices, not
// aliases of one.
const char* const kTextureNames[kBuiltinTextureCount] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "orvex_Lightmap",
    "orvex_LightmapInd",
    "orvex_LightmapThird",
    "_DitherMaskLOD",
    "orvex_RandomRotation16",
};

// Entries must be in capitals, because GetShaderChannelFromName compares them with an upper-cased
// name.
const char* const kChannelNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                        "TEXCOORD", "TEXCOORD1", "TANGENT"};

// The index is kept beside the name because sorting breaks the link between position and index.
struct NamedIndex
{
    std::string name;
    int index;
};
using NameTable = std::vector<NamedIndex>;

// One allocation holds all four tables, so a single pointer swap publishes or retires them
// together.
struct Tables
{
    NameTable perDrawMatrices, vectors, matrices, textures;
};

std::mutex g_TablesMutex;
// Null means not built. The pointer owns the tables, and FreeBuiltinParamTables deletes them.
std::atomic<Tables*> g_Tables{nullptr};

template <size_t N>
NameTable MakeTable(const char* const (&names)[N])
{
    NameTable table;
    table.reserve(N);
    for (size_t i = 0; i < N; ++i)
        table.push_back({names[i], static_cast<int>(i)});
    return table;
}

// Orders by byte value with strcmp. Lookup's search must use the same order, or it would miss
// names that are present.
void SortTable(NameTable& table)
{
    std::sort(table.begin(), table.end(),
              [](const NamedIndex& a, const NamedIndex& b) { return std::strcmp(a.name.c_str(), b.name.c_str()) < 0; });
}

Tables* CreateTables()
{
    auto* tables = new Tables;
    tables->perDrawMatrices = MakeTable(kPerDrawMatrixNames);
    tables->vectors = MakeTable(kVectorNames);
    // The fixed-function style light names stand for the engine's own lights 0-3.
    static const char* const kLightAliasStems[] = {"diffuse", "position", "attenuation", "spotDirection"};
    // Runs parallel to kLightAliasStems, entry by entry. Attenuation comes before spot direction
    // here, although their index groups (24 and 16) lie the other way round.
    const int aliasTargets[] = {kBuiltinLightColor0, kBuiltinLightPosition0, kBuiltinLightAtten0,
                                kBuiltinSpotDirection0};
    // Adds 16 aliases, each sharing the index of an existing name. For stem 2 and light 3 the name
    // is "glstate_light3_attenuation" and the index 24 + 3 = 27, that of "orvex_LightAtten3".
    for (int stem = 0; stem < 4; ++stem)
        for (int light = 0; light < 4; ++light)
            tables->vectors.push_back(
                {"glstate_light" + std::to_string(light) + "_" + kLightAliasStems[stem], aliasTargets[stem] + light});
    tables->matrices = MakeTable(kMatrixNames);
    // The unnumbered alias and the one ending in 0 both mean the first shadow matrix,
    // "_World2Shadow" at 5.
    tables->matrices.push_back({"orvex_World2Shadow", 5});
    tables->matrices.push_back({"orvex_World2Shadow0", 5});
    tables->matrices.push_back({"orvex_World2Shadow1", 6});
    tables->matrices.push_back({"orvex_World2Shadow2", 7});
    tables->matrices.push_back({"orvex_World2Shadow3", 8});
    tables->textures = MakeTable(kTextureNames);
    // Sorting has to come after the aliases are appended, since they go in at the end, out of
    // order.
    for (NameTable* table : {&tables->perDrawMatrices, &tables->vectors, &tables->matrices, &tables->textures})
        SortTable(*table);
    return tables;
}

// The reference is valid until FreeBuiltinParamTables runs.
const Tables& GetTables()
{
    // The acquire load pairs with the release store in BuildBuiltinParamTables, so a thread that
    // sees the pointer also sees the filled tables.
    Tables* tables = g_Tables.load(std::memory_order_acquire);
    if (tables == nullptr)
    {
        BuildBuiltinParamTables();
        tables = g_Tables.load(std::memory_order_acquire);
    }
    return *tables;
}

// Leaves outIndex untouched when it returns false, including for a null name.
bool Lookup(const NameTable& table, const char* name, int& outIndex)
{
    if (name == nullptr)
        return false;
    auto it = std::lower_bound(table.begin(), table.end(), name,
                               [](const NamedIndex& entry, const char* wanted)
                               { return std::strcmp(entry.name.c_str(), wanted) < 0; });
    // lower_bound gives the first entry not less than the name, which may be a different, later
    // name, so equality still has to be checked.
    if (it == table.end() || it->name != name)
        return false;
    outIndex = it->index;
    return true;
}

template <size_t N>
const char* NameAt(const char* const (&names)[N], int index)
{
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}

} // namespace

void BuildBuiltinParamTables()
{
    std::lock_guard<std::mutex> lock(g_TablesMutex);
    // Checked under the mutex, so two threads that both found no tables build them once. A relaxed
    // load is enough here because the mutex already orders it after an earlier build.
    if (g_Tables.load(std::memory_order_relaxed) == nullptr)
        g_Tables.store(CreateTables(), std::memory_order_release);
}

void FreeBuiltinParamTables()
{
    std::lock_guard<std::mutex> lock(g_TablesMutex);
    // Taking the pointer out first means later loads see null and build anew. Freeing twice is
    // harmless, as deleting null does nothing.
    delete g_Tables.exchange(nullptr, std::memory_order_acq_rel);
}

bool AreBuiltinParamTablesBuilt()
{
    return g_Tables.load(std::memory_order_acquire) != nullptr;
}

bool LookupBuiltinVectorParam(const char* name, int& outIndex)
{
    return Lookup(GetTables().vectors, name, outIndex);
}

bool LookupBuiltinMatrixParam(const char* name, int& outIndex)
{
    return Lookup(GetTables().matrices, name, outIndex);
}

bool LookupBuiltinTexture(const char* name, int& outIndex)
{
    return Lookup(GetTables().textures, name, outIndex);
}

bool LookupPerDrawMatrixParam(const char* name, int& outIndex)
{
    return Lookup(GetTables().perDrawMatrices, name, outIndex);
}

bool IsPerDrawVectorParam(const char* name)
{
    return name != nullptr && std::strcmp(name, kPerDrawVectorName) == 0;
}

// Reads the constant array, not the built tables, so the text outlives FreeBuiltinParamTables and
// nothing gets built. The three getters below work the same way.
const char* GetBuiltinVectorParamName(int index)
{
    return NameAt(kVectorNames, index);
}

const char* GetBuiltinMatrixParamName(int index)
{
    return NameAt(kMatrixNames, index);
}

const char* GetBuiltinTextureName(int index)
{
    return NameAt(kTextureNames, index);
}

const char* GetPerDrawMatrixParamName(int index)
{
    return NameAt(kPerDrawMatrixNames, index);
}

int GetShaderChannelFromName(const char* name)
{
    if (name == nullptr)
        return -1;
    // Converts only a to z by hand, so the result doesn't depend on the C locale.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // The whole string must match: "TexCoord1" becomes "TEXCOORD1" and gives 4, while "TEXCOORD2"
    // gives -1.
    for (int i = 0; i < kShaderChannelCount; ++i)
        if (upper == kChannelNames[i])
            return i;
    return -1;
}

} // namespace Orvex
