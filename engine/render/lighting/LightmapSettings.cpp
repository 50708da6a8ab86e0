/*
 * Keeps the scene's lightmaps with a parallel table of device texture IDs, and binds them for a
 * renderer by its lightmap index. Loading, SetLightmaps and AppendLightmaps all end in
 * RebuildTextureIDs, because SetupObjectLightmaps reads just the table and never the references.
 * When a level is added, MergeLoadedLightmaps first shifts the indices of the loaded objects and
 * then appends the level's lightmaps, so that both agree.
 */
#include "engine/render/lighting/LightmapSettings.h"

#include "engine/base/Log.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/BaseRenderer.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"

namespace Orvex
{
template <class TransferFunction>
void LightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Lightmap, "m_Lightmap");
    transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
}

// The texture ID table takes no part in the transfer; AwakeAfterLoad derives it from the
// references afterwards.
template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    // The bool before this takes less than an aligned unit, so the stream is padded before
    // whatever follows.
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(LightmapSettings)

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Has to come after the transfer, since the IDs are read from the textures that m_Lightmaps
    // refers to.
    RebuildTextureIDs();
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildTextureIDs();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int held = static_cast<int>(m_Lightmaps.size());
    int count = static_cast<int>(lightmaps.size());
    // True as soon as the total would pass kMaxLightmaps. With 250 held and 10 more coming, 260 is
    // over 254, so allowed is 4 and the first four are added.
    if (held + count >= kMaxLightmaps + 1)
    {
        const int allowed = std::max(0, kMaxLightmaps - held);
        ErrorString(LogFormat("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending "
                              "only %i lightmaps. Objects that use lightmaps past that limit won't get proper "
                              "lightmaps.",
                              count, kMaxLightmaps, allowed)
                        .c_str());
        count = allowed;
    }
    // Covers an empty list as well as a full set, where allowed came out as 0; the table is still
    // valid then and needs no rebuild.
    if (count < 1)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
    RebuildTextureIDs();
}

// Must run after each change to m_Lightmaps, or the table's size and IDs no longer match the
// lightmaps.
void LightmapSettings::RebuildTextureIDs()
{
    // Resets every entry to 0 first, so a reference without a texture keeps the 0 that
    // SetupObjectLightmaps takes as "none".
    m_TextureIDs.assign(m_Lightmaps.size(), std::array<TextureID, 3>{0, 0, 0});
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        const PPtr<Texture2D>* references[3] = {&m_Lightmaps[i].m_Lightmap, &m_Lightmaps[i].m_IndirectLightmap,
                                                &m_Lightmaps[i].m_ThirdLightmap};
        for (int t = 0; t < 3; ++t)
        {
            if (const Texture2D* texture = *references[t])
                m_TextureIDs[i][t] = texture->GetTextureID();
        }
    }
}

LightmapSettings* GetLightmapSettings()
{
    return GetManager<LightmapSettings>(kLightmapSettingsManager);
}

namespace
{
struct LightmapKeywords
{
    int off = kKeywordLightmapOff;
    int on = kKeywordLightmapOn;
    int dirOff = kKeywordDirLightmapOff;
    int dirOn = kKeywordDirLightmapOn;
};

// Keywords come in on/off pairs. Callers set both halves, since enabling one does not disable its
// partner here.
void SetKeyword(int index, bool on)
{
    if (on)
        GlobalShaderKeywords().Enable(index);
    else
        GlobalShaderKeywords().Disable(index);
}

void BindBuiltinTexture(const char* name, TextureID id)
{
    Veltrace::TextureDesc desc;
    desc.id = id;
    Veltrace::GetGlobalPropertySheet().SetTexture(FastPropertyName(name).id, &desc);
}
} // namespace

// Each call sets all four keywords on either path, so nothing carries over from the renderer set
// up before.
bool SetupObjectLightmaps(const LightmapSettings& settings, int lightmapIndex, const Vector4f& scaleOffset,
                          bool setMatrix)
{
    const LightmapKeywords keywords;
    const auto& textures = settings.GetLightmapTextures();
    // The range checks come first because the last test indexes the table. An entry whose main
    // texture is missing counts as no lightmap, even if it has an indirect one.
    if (lightmapIndex < 0 || lightmapIndex >= static_cast<int>(textures.size()) || textures[lightmapIndex][0] == 0)
    {
        SetKeyword(keywords.off, true);
        SetKeyword(keywords.on, false);
        SetKeyword(keywords.dirOff, true);
        SetKeyword(keywords.dirOn, false);
        return false;
    }
    SetKeyword(keywords.on, true);
    SetKeyword(keywords.off, false);
    const bool directional = settings.GetLightmapsMode() == kLightmapsDirectional;
    SetKeyword(keywords.dirOn, directional);
    SetKeyword(keywords.dirOff, !directional);
    const auto& ids = textures[lightmapIndex];
    const TextureID black = GetBlackTextureID();
    BindBuiltinTexture("orvex_Lightmap", ids[0]);
    // Black stands in for a missing second or third texture, so the one bound for an earlier
    // renderer is not sampled instead.
    BindBuiltinTexture("orvex_LightmapInd", ids[1] != 0 ? ids[1] : black);
    BindBuiltinTexture("orvex_LightmapThird", ids[2] != 0 ? ids[2] : black);
    // Only the scale and offset need a device; without one, the keywords and textures are still
    // set and the result is still true.
    if (IsGfxDevice())
    {
        BuiltinShaderParamValues& values = GetGfxDevice()->GetBuiltinParamValues();
        int index = -1;
        if (LookupBuiltinVectorParam("orvex_LightmapST", index))
            values.SetVector(index, scaleOffset);
        if (setMatrix && LookupBuiltinMatrixParam("orvex_LightmapMatrix", index))
        {
            // The same transform as a matrix: x and y scale, z and w offset. For (0.5, 0.5, 0.25,
            // 0), the coordinate (1, 1) goes to (0.75, 0.5).
            Matrix4x4f matrix;
            matrix.SetIdentity();
            matrix.Get(0, 0) = scaleOffset.x;
            matrix.Get(1, 1) = scaleOffset.y;
            matrix.Get(0, 3) = scaleOffset.z;
            matrix.Get(1, 3) = scaleOffset.w;
            values.SetMatrix(index, matrix);
        }
    }
    return true;
}

namespace
{
const char* LightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    // The range check keeps an unknown mode value from reading past the table.
    return mode >= 0 && mode < 4 ? kNames[mode] : "";
}
} // namespace

// Must run while the current settings still hold only their own lightmaps, because their count is
// the shift: with 3 held, a loaded renderer's index 2 becomes 5.
void ShiftLoadedLightmapIndices(const AwakeFromLoadQueue& queue)
{
    const LightmapSettings* current = GetLightmapSettings();
    // With no lightmaps held the shift would be 0, so the loaded indices are already right.
    if (current == nullptr || current->GetLightmaps().empty())
        return;
    const int offset = static_cast<int>(current->GetLightmaps().size());
    for (int group = 0; group < AwakeFromLoadQueue::kQueueCount; ++group)
    {
        // Managers are not renderers, and the scripts queue gets its own pass below.
        if (group == AwakeFromLoadQueue::kManagersQueue || group == AwakeFromLoadQueue::kScriptsQueue)
            continue;
        for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(group))
        {
            // Looks up without loading, so a queued item whose object is not in memory is passed
            // over.
            Object* object = InstanceIDToObjectNoLoad(item.instanceID);
            if (object == nullptr || !object->IsDerivedFrom(kRendererClassID))
                continue;
            auto* renderer = dynamic_cast<BaseRenderer*>(object);
            if (renderer == nullptr)
                continue;
            // Values from 254 up name no lightmap slot and are kept as they are; adding the shift
            // would turn them into something else.
            if (renderer->GetLightmapIndexByte() < LightmapSettings::kMaxLightmaps)
                renderer->SetLightmapIndex(renderer->GetLightmapIndexByte() + offset);
        }
    }
    // Terrains keep their own indices and take the shift as a message; a
    // build without the terrain script has no terrains to tell.
    const Object* terrainScript = GetBuiltinResourceManager().FindOptionalResource(kMonoScriptClassID, "Terrain");
    if (terrainScript == nullptr)
        return;
    for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(AwakeFromLoadQueue::kScriptsQueue))
    {
        Object* object = InstanceIDToObjectNoLoad(item.instanceID);
        if (object == nullptr || !object->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(*object);
        // Compares the script object itself, so only behaviours running exactly this script get
        // the message.
        if (static_cast<const Object*>(behaviour.GetScript()) != terrainScript)
            continue;
        // The message carries the shift, not a finished index; the receiver has to add it to its
        // own.
        MessageData data = MessageData::Int(offset);
        GetMessageHandler().HandleMessage(&behaviour, kMonoBehaviourClassID, kShiftLightmapIndex.messageID, data);
    }
}

void MergeLoadedLightmaps(Object& loadedSettings, const AwakeFromLoadQueue& queue)
{
    if (!loadedSettings.IsDerivedFrom(kLightmapSettingsClassID))
        return;
    const auto& loaded = static_cast<LightmapSettings&>(loadedSettings);
    LightmapSettings* current = GetLightmapSettings();
    // Nothing to merge when the level brings no lightmaps or when no settings exist yet. If the
    // loaded object is itself the current one, merging would append its lightmaps to themselves.
    if (loaded.GetLightmaps().empty() || current == nullptr || current == &loaded)
        return;
    // A differing mode only causes a warning: the current mode stays and the lightmaps are merged
    // all the same.
    if (loaded.GetLightmapsMode() != current->GetLightmapsMode())
        WarningString(LogFormat("The loaded level has a different lightmaps mode than the current one. Current: %s. "
                                "Loaded: %s. Will use: %s.",
                                LightmapsModeName(current->GetLightmapsMode()),
                                LightmapsModeName(loaded.GetLightmapsMode()),
                                LightmapsModeName(current->GetLightmapsMode()))
                          .c_str());
    // The order matters: appending first would raise the count that serves as the shift and send
    // every shifted index too far.
    ShiftLoadedLightmapIndices(queue);
    current->AppendLightmaps(loaded.GetLightmaps());
}

} // namespace Orvex
