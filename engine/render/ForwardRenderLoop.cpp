#include "engine/render/RenderQueue.h"

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/CullResults.h"
#include "engine/render/ForwardLighting.h"
#include "engine/render/IntermediateRenderer.h"
#include "engine/render/internal/DrawStateKey.h"
#include "engine/render/internal/RadixSort.h"
#include "engine/render/internal/RenderLoopDraws.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Orvex
{
namespace
{
enum LightPath
{
    kPathVertex = 0,
    kPathVertexLightmapped = 1,
    kPathForward = 2,
};

bool IsFirstPass(const QueuedPass& pass)
{
    return (pass.passData & kForwardFirstPass) != 0;
}

// Everything a forward order compares, copied out of the object once per pass and packed into
// words, most significant field first, so that the sort reads one small contiguous array and
// compares a few words instead of a chain of fields. Each field is mapped so that its order is
// the order of its unsigned bits (descending fields inverted); the object index breaks ties.
constexpr int kSortKeyWords = 5;
struct ForwardSortKey
{
    uint64_t words[kSortKeyWords];
    int32_t objectIndex;
    uint32_t passData;
};

uint64_t Ascending16(int32_t value)
{
    return static_cast<uint16_t>(value) ^ 0x8000u;
}

uint64_t Ascending32(int32_t value)
{
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

// Zero and minus zero compare equal; every NaN comes after infinity.
uint64_t AscendingDistance(float value)
{
    uint32_t bits = 0x7FC00000u;
    if (value == value)
    {
        value += 0.0f;
        std::memcpy(&bits, &value, sizeof bits);
    }
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The keys both forward orders share after their distance keys: the first pass, lightmap, static
// batch key (high first) and material slot; the shader and material; the pass index, on top.
// Inlined, as MakeSortKey: a steady frame makes every pass's key and compares it in registers.
[[gnu::always_inline]] inline void PutMaterialKeys(const QueuedRenderObject& x, const QueuedPass& pass, uint64_t* words)
{
    const uint64_t slot = x.staticBatchKey == 0 ? x.materialSlot : 0;
    words[0] = uint64_t(x.lightmapIndex) << 48 | (~Ascending32(x.staticBatchKey) & 0xFFFFFFFFu) << 16 | slot;
    const int shaderID = x.shader != nullptr ? x.shader->GetInstanceID() : 0;
    const int materialID = x.material != nullptr ? x.material->GetInstanceID() : 0;
    words[1] = Ascending32(shaderID) << 32 | Ascending32(materialID);
    words[2] = uint64_t(PassIndexOf(pass)) << 56;
}

[[gnu::always_inline]] inline ForwardSortKey MakeSortKey(const QueuedRenderObject& x, const QueuedPass& pass,
                                                         bool opaque)
{
    ForwardSortKey key;
    key.objectIndex = pass.objectIndex;
    key.passData = pass.passData;
    const uint64_t head =
        Ascending16(x.sortingLayer) << 48 | Ascending16(x.sortingOrder) << 32 | Ascending16(x.queue) << 16;
    const uint64_t notFirst = IsFirstPass(pass) ? 0 : 1;
    if (opaque)
    {
        // Far first, then the higher order value.
        key.words[0] = head | notFirst << 15;
        PutMaterialKeys(x, pass, key.words + 1);
        key.words[3] |=
            (~AscendingDistance(x.sortDistance) & 0xFFFFFFFFu) << 24 | uint64_t(uint16_t(~x.sortingOrderValue)) << 8;
        key.words[4] = 0;
    }
    else
    {
        key.words[0] = head;
        key.words[1] = AscendingDistance(x.sortDistance) << 32 | uint64_t(x.sortingOrderValue) << 16 | notFirst << 15;
        PutMaterialKeys(x, pass, key.words + 2);
    }
    return key;
}

// Word by word: the library's memcmp is a call per key.
bool SameKey(const ForwardSortKey& x, const ForwardSortKey& y)
{
    uint64_t differ = 0;
    for (int i = 0; i < kSortKeyWords; ++i)
        differ |= x.words[i] ^ y.words[i];
    return differ == 0 && x.objectIndex == y.objectIndex && x.passData == y.passData;
}

bool KeyLess(const ForwardSortKey& x, const ForwardSortKey& y)
{
    for (int i = 0; i < kSortKeyWords; ++i)
        if (x.words[i] != y.words[i])
            return x.words[i] < y.words[i];
    return x.objectIndex < y.objectIndex;
}

// Below this many passes a comparison sort costs less than the radix sort's counting.
constexpr size_t kRadixSortMinimum = 64;

// Most of a scene stands still between frames, so a camera's keys often come out as they did the
// frame before. The sorted order is a function of the keys alone (they hold the object index and
// pass data it is made of), so equal keys take the order kept from then without sorting.
class SortMemo
{
public:
    // The slot a queue of this many objects most likely matches (the latest sort of that many), or -1.
    int Likely(size_t objects, bool opaque) const
    {
        int likely = -1;
        for (int i = 0; i < kSlots; ++i)
        {
            const Slot& slot = m_Slots[i];
            if (slot.opaque == opaque && slot.objects == objects && !slot.keys.empty() &&
                (likely < 0 || slot.used > m_Slots[likely].used))
                likely = i;
        }
        return likely;
    }
    const std::vector<ForwardSortKey>& KeysOf(int slot) const { return m_Slots[slot].keys; }
    // The order kept in a slot whose keys all matched.
    const std::vector<QueuedPass>& Take(int slot)
    {
        m_Slots[slot].used = ++m_Clock;
        return m_Slots[slot].sorted;
    }
    const std::vector<QueuedPass>* Find(const std::vector<ForwardSortKey>& keys, bool opaque)
    {
        ++m_Clock;
        for (Slot& slot : m_Slots)
            if (slot.opaque == opaque && slot.keys.size() == keys.size() &&
                std::memcmp(slot.keys.data(), keys.data(), keys.size() * sizeof(ForwardSortKey)) == 0)
            {
                slot.used = m_Clock;
                return &slot.sorted;
            }
        return nullptr;
    }
    // The slot the next sort is kept in: the one used longest ago.
    void Keep(const std::vector<ForwardSortKey>& keys, const std::vector<QueuedPass>& sorted, bool opaque,
              size_t objects)
    {
        Slot* oldest = &m_Slots[0];
        for (Slot& slot : m_Slots)
            if (slot.used < oldest->used)
                oldest = &slot;
        oldest->opaque = opaque;
        oldest->objects = objects;
        oldest->keys.assign(keys.begin(), keys.end());
        oldest->sorted.assign(sorted.begin(), sorted.end());
        oldest->used = m_Clock;
    }

private:
    struct Slot
    {
        bool opaque = false;
        size_t objects = 0;
        uint64_t used = 0;
        std::vector<ForwardSortKey> keys;
        std::vector<QueuedPass> sorted;
    };
    // Enough for a few cameras' two parts each.
    static constexpr int kSlots = 8;
    Slot m_Slots[kSlots];
    uint64_t m_Clock = 0;
};
static_assert(sizeof(ForwardSortKey) == kSortKeyWords * 8 + 8, "sort keys compare as bytes: no padding");
} // namespace

namespace
{
// A queue's passes sorted as they are queued: each pass's key is made while its object is at hand,
// and compared with the key kept at its place as it is made; while they match it need not be
// written, and a queue whose keys all match takes the kept order at once.
class ForwardPassSorter
{
public:
    void Begin(size_t objectCount, bool opaque)
    {
        m_Opaque = opaque;
        m_ObjectCount = objectCount;
        m_LikelySlot = Memo().Likely(objectCount, opaque);
        m_Likely = m_LikelySlot >= 0 ? &Memo().KeysOf(m_LikelySlot) : nullptr;
        m_Matched = 0;
        m_Count = 0;
        m_LastObject = 0;
        m_InObjectOrder = true;
        Keys().clear();
        Keys().reserve(objectCount);
    }
    [[gnu::always_inline]] void Add(const QueuedRenderObject& object, const QueuedPass& pass)
    {
        const ForwardSortKey key = MakeSortKey(object, pass, m_Opaque);
        m_InObjectOrder = m_InObjectOrder && pass.objectIndex >= m_LastObject;
        m_LastObject = pass.objectIndex;
        if (m_Matched == m_Count && m_Likely != nullptr && m_Count < m_Likely->size() &&
            SameKey(key, (*m_Likely)[m_Count]))
        {
            ++m_Matched;
            ++m_Count;
            return;
        }
        TakeMatchedKeys();
        Keys().push_back(key);
        ++m_Count;
    }
    // `passes` holds the passes handed to Add, in that order; they come out sorted.
    void Finish(std::vector<QueuedPass>& passes)
    {
        std::vector<ForwardSortKey>& keys = Keys();
        if (m_Likely != nullptr && m_Matched == passes.size() && m_Likely->size() == passes.size())
        {
            const std::vector<QueuedPass>& sorted = Memo().Take(m_LikelySlot);
            std::copy(sorted.begin(), sorted.end(), passes.begin());
            return;
        }
        TakeMatchedKeys();
        // Short lists sort faster than they compare.
        const bool memoised = passes.size() >= kRadixSortMinimum;
        thread_local std::vector<ForwardSortKey> scratch;
        thread_local std::vector<ForwardSortKey> unsorted;
        if (memoised)
        {
            if (const std::vector<QueuedPass>* sorted = Memo().Find(keys, m_Opaque))
            {
                std::copy(sorted->begin(), sorted->end(), passes.begin());
                return;
            }
            unsorted.assign(keys.begin(), keys.end());
        }
        // Keys in object order keep it where their words are equal, which is the last comparison.
        if (m_InObjectOrder && keys.size() >= kRadixSortMinimum)
            RadixSortByWords<kSortKeyWords>(keys, scratch);
        else
            std::sort(keys.begin(), keys.end(), &KeyLess);
        for (size_t i = 0; i < keys.size(); ++i)
            passes[i] = QueuedPass{keys[i].objectIndex, keys[i].passData};
        if (memoised)
            Memo().Keep(unsorted, passes, m_Opaque, m_ObjectCount);
    }

private:
    // Kept between frames, so that a steady frame's sort allocates nothing. Sorts do not nest:
    // a queue's passes are all added and sorted before any of them draws.
    static std::vector<ForwardSortKey>& Keys()
    {
        thread_local std::vector<ForwardSortKey> keys;
        return keys;
    }
    static SortMemo& Memo()
    {
        thread_local SortMemo memo;
        return memo;
    }
    // The matched keys written out, from the kept ones, once a key differs.
    void TakeMatchedKeys()
    {
        std::vector<ForwardSortKey>& keys = Keys();
        if (keys.size() < m_Matched)
            keys.assign(m_Likely->begin(), m_Likely->begin() + static_cast<std::ptrdiff_t>(m_Matched));
    }

    const std::vector<ForwardSortKey>* m_Likely = nullptr;
    size_t m_ObjectCount = 0;
    size_t m_Matched = 0;
    size_t m_Count = 0;
    int m_LikelySlot = -1;
    int32_t m_LastObject = 0;
    bool m_Opaque = false;
    bool m_InObjectOrder = true;
};
} // namespace

void SortForwardPasses(const std::vector<QueuedRenderObject>& objects, std::vector<QueuedPass>& passes, bool opaque)
{
    ForwardPassSorter sorter;
    sorter.Begin(objects.size(), opaque);
    for (const QueuedPass& pass : passes)
        sorter.Add(objects[static_cast<size_t>(pass.objectIndex)], pass);
    sorter.Finish(passes);
}

bool CompareForwardOpaque(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a, const QueuedPass& b)
{
    return KeyLess(MakeSortKey(objects[a.objectIndex], a, true), MakeSortKey(objects[b.objectIndex], b, true));
}

bool CompareForwardTransparent(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a, const QueuedPass& b)
{
    return KeyLess(MakeSortKey(objects[a.objectIndex], a, false), MakeSortKey(objects[b.objectIndex], b, false));
}

namespace
{
bool IsForwardPassUsed(int passType, bool lightmapped, bool vertexLitFallback)
{
    if (vertexLitFallback)
    {
        switch (passType)
        {
        case kPassAlways:
            return true;
        case kPassVertex:
            return !lightmapped;
        case kPassVertexLM:
            return lightmapped;
        default:
            return false;
        }
    }
    return passType == kPassAlways || passType == kPassForwardBase || passType == kPassForwardAdd;
}

uint32_t PassData(int passIndex, int passType, int addLight, bool first, bool multi)
{
    return static_cast<uint32_t>(passIndex & 0xFF) | (static_cast<uint32_t>(passType & 0xFF) << 8) |
           (static_cast<uint32_t>(addLight & 0xFF) << 16) | (first ? kForwardFirstPass : 0) |
           (multi ? kForwardMultiPass : 0);
}

void SetObjectShadowKeywords(const LoopContext& context, bool receives)
{
    if (receives)
        SetShadowKeywords(context.shadowedLight->lightType, context.shadowedLight->light->GetShadows(),
                          context.shadowScreenSpace, AreSoftShadowsEnabled());
    else
        SetNoShadowKeywords();
}

int AddLightOf(const QueuedPass& pass)
{
    return static_cast<int>((pass.passData >> 16) & 0xFF);
}

// Lights of one object: which active lights touch it and how they light it.
void SelectObjectLights(const LoopContext& context, const QueuedRenderObject& object, ForwardLightsBlock& block)
{
    const VisibleNode& node = *object.node;
    const BaseRenderer& renderer = *node.renderer;
    std::vector<int> indices;
    CullLightsForObject(context, object, indices);
    LitRendererInfo info;
    info.center = node.transformInfo->worldAABB.m_Center;
    info.localExtents = node.transformInfo->localAABB.m_Extent;
    info.invScale = node.transformInfo->invScale;
    info.layer = renderer.GetLayer();
    info.lightmapped = renderer.IsLightmappedForRendering();
    info.lightProbes = renderer.GetRendererKind() != IntermediateRenderer::kRendererKind &&
                       renderer.UsesLightProbes() && context.lightParams.lightProbes != nullptr;
    SelectForwardLights(indices.data(), static_cast<int>(indices.size()), context.activeLights, info,
                        context.lightParams, block);
}

// The forward passes of the shader's subshader (the one asked for, else its forward or vertex-lit
// one) as pairs of pass index and light mode; returns the subshader, -1 when it has none.
int ChooseForwardPasses(Shader* shader, int subShaderIndex, bool lightmapped,
                        std::vector<std::pair<int, int>>& selected, bool& lit)
{
    selected.clear();
    lit = false;
    Veltrace::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return -1;
    bool fallback = false;
    int subShader = subShaderIndex;
    if (subShader < 0)
    {
        subShader = runtime->lightPathSubShader[kPathForward];
        if (subShader < 0)
        {
            subShader = runtime->lightPathSubShader[lightmapped ? kPathVertexLightmapped : kPathVertex];
            fallback = true;
        }
    }
    if (subShader < 0 || subShader >= static_cast<int>(runtime->subShaders.size()))
        return -1;
    const auto& subShaderPasses = runtime->subShaders[subShader]->passes;
    for (size_t p = 0; p < subShaderPasses.size(); ++p)
    {
        const int type = subShaderPasses[p]->GetLightMode();
        if (!IsForwardPassUsed(type, lightmapped, fallback))
            continue;
        selected.emplace_back(static_cast<int>(p), type);
        lit = lit || type == kPassForwardBase || type == kPassForwardAdd;
    }
    return subShader;
}

// What QueuePasses decided for one object.
struct ObjectPasses
{
    int32_t subShader = -1;
    int32_t lightsBlock = 0; // index into the lights blocks
};

// The passes go to the sorter as they are queued, while their object is at hand.
void QueuePasses(const LoopContext& context, const std::vector<QueuedRenderObject>& objects,
                 std::vector<QueuedPass>& passes, std::vector<ObjectPasses>& perObject,
                 std::vector<ForwardLightsBlock>& lights, ForwardPassSorter& sorter)
{
    perObject.assign(objects.size(), ObjectPasses{});
    passes.reserve(objects.size());
    // Block 0 is the empty one unlit objects share; only lit objects get their own.
    lights.assign(1, ForwardLightsBlock{});
    // A queue's objects share few shaders: each one's passes are chosen once per queue. Chosen
    // anew each queue, since a shader freed since the last one may have left its address to another.
    struct Choice
    {
        bool made = false;
        const Shader* shader = nullptr;
        int index = 0;
        bool lightmapped = false;
        int subShader = -1;
        bool lit = false;
        std::vector<std::pair<int, int>> selected;
    };
    constexpr int kChoiceBits = 4;
    thread_local std::array<Choice, 1 << kChoiceBits> choices;
    for (Choice& choice : choices)
        choice.made = false;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const QueuedRenderObject& object = objects[i];
        const bool lightmapped = object.lightmapIndex < 254;
        const uint64_t hash =
            (reinterpret_cast<uintptr_t>(object.shader) ^
             static_cast<uint64_t>(static_cast<uint16_t>(object.subShaderIndex)) << 1 ^ (lightmapped ? 1u : 0u)) *
            0x9E3779B97F4A7C15ull;
        // Open addressing: the next slot on a collision, the home slot again when all are taken.
        constexpr size_t kMask = (size_t(1) << kChoiceBits) - 1;
        size_t at = static_cast<size_t>(hash >> (64 - kChoiceBits));
        const auto isFor = [&](const Choice& slot)
        {
            return slot.made && slot.shader == object.shader && slot.index == object.subShaderIndex &&
                   slot.lightmapped == lightmapped;
        };
        for (size_t probe = 0; probe <= kMask; ++probe, at = (at + 1) & kMask)
            if (!choices[at].made || isFor(choices[at]))
                break;
        Choice& choice = choices[at]; // the home slot when the loop found neither
        if (!isFor(choice))
        {
            choice.made = true;
            choice.shader = object.shader;
            choice.index = object.subShaderIndex;
            choice.lightmapped = lightmapped;
            choice.subShader =
                ChooseForwardPasses(object.shader, object.subShaderIndex, lightmapped, choice.selected, choice.lit);
        }
        if (choice.subShader < 0)
            continue;
        perObject[i].subShader = choice.subShader;
        const bool lit = choice.lit;
        const std::vector<std::pair<int, int>>& selected = choice.selected;
        if (lit)
        {
            perObject[i].lightsBlock = static_cast<int32_t>(lights.size());
            SelectObjectLights(context, object, lights.emplace_back());
        }
        const ForwardLightsBlock& block = lights[static_cast<size_t>(perObject[i].lightsBlock)];
        int count = 0;
        for (const auto& [index, type] : selected)
            count += type == kPassForwardAdd ? block.addLightCount : 1;
        bool first = true;
        for (const auto& [index, type] : selected)
        {
            const int repeats = type == kPassForwardAdd ? block.addLightCount : 1;
            for (int light = 0; light < repeats; ++light)
            {
                QueuedPass pass;
                pass.objectIndex = static_cast<int32_t>(i);
                pass.passData = PassData(index, type, light, first, count >= 2);
                passes.push_back(pass);
                sorter.Add(object, pass);
                first = false;
            }
        }
    }
}
} // namespace

namespace
{
// The lights, lightmap and shadow keywords of a pass whose state is new.
void SetupForwardPassState(const LoopContext& context, const QueuedRenderObject& object, const QueuedPass& pass,
                           const ForwardLightsBlock& block, bool receivesShadows)
{
    GfxDevice& device = *GetGfxDevice();
    const int passType = static_cast<int>((pass.passData >> 8) & 0xFF);
    if (passType == kPassAlways)
        device.DisableLights(0);
    else if (passType == kPassForwardBase)
        SetupForwardBaseLights(block);
    else if (passType == kPassForwardAdd)
    {
        const int light = AddLightOf(pass);
        const bool fades = light == block.addLightCount - 1 && block.lastAddLightBlend != 1.0f;
        SetupAddLight(*block.lights[light]->light, fades ? block.lastAddLightBlend : 1.0f);
    }
    if (const LightmapSettings* lightmaps = GetLightmapSettings())
        SetupObjectLightmaps(*lightmaps, object.node->renderer->GetLightmapIndexByte(),
                             object.node->renderer->GetLightmapTilingOffset(), false);
    if (passType == kPassForwardAdd)
    {
        SetupAddLightShadows(*block.lights[AddLightOf(pass)], *object.node);
        return;
    }
    if (receivesShadows)
        SetupMainLightShadows();
    SetObjectShadowKeywords(context, receivesShadows);
}
} // namespace

void CullLightsForObject(const LoopContext& context, const QueuedRenderObject& object, std::vector<int>& indices)
{
    const VisibleNode& node = *object.node;
    const BaseRenderer& renderer = *node.renderer;
    const int layer = renderer.GetLayer();
    LightCullRenderer cull;
    cull.worldAABB = node.transformInfo->worldAABB;
    cull.localAABB = node.transformInfo->localAABB;
    cull.localToWorld = node.transformInfo->worldMatrix;
    cull.invScale = node.transformInfo->invScale;
    cull.kind = renderer.GetRendererKind();
    cull.layerMask = layer < 32 ? 1u << layer : 0u;
    cull.lightmapped = renderer.IsLightmappedForRendering();
    cull.dualLightmaps = context.lightParams.dualLightmaps;
    indices.clear();
    CullLightsForRenderer(context.activeLights, cull, indices);
}

namespace
{
// A forward loop's lists, kept between frames so that a steady frame queues its passes without
// allocating. One set per nesting depth: a custom renderer may start another camera's render.
struct ForwardScratch
{
    std::vector<QueuedPass> passes;
    std::vector<ObjectPasses> perObject;
    std::vector<ForwardLightsBlock> lights;
};

class ForwardScratchUse
{
public:
    ForwardScratchUse()
    {
        if (s_Depth == s_Sets.size())
            s_Sets.push_back(std::make_unique<ForwardScratch>());
        m_Set = s_Sets[s_Depth++].get();
    }
    ~ForwardScratchUse() { --s_Depth; }
    ForwardScratchUse(const ForwardScratchUse&) = delete;
    ForwardScratchUse& operator=(const ForwardScratchUse&) = delete;
    ForwardScratch* operator->() const { return m_Set; }

private:
    static inline thread_local std::vector<std::unique_ptr<ForwardScratch>> s_Sets;
    static inline thread_local size_t s_Depth = 0;
    ForwardScratch* m_Set;
};

// Sorted passes visit their records, nodes and transform data in no memory order, each found
// through the one before. Asking for each some passes before it is needed (the record first, then
// its node, then its transform data) lets the cache misses of many passes overlap. The renderer
// itself is not read: its node holds what the state and the batch list need.
constexpr size_t kPrefetchStep = 16;

[[gnu::always_inline]] inline void PrefetchPasses(const std::vector<QueuedRenderObject>& objects,
                                                  const std::vector<QueuedPass>& passes, size_t index)
{
    const auto objectAt = [&](size_t ahead) -> const QueuedRenderObject* {
        return index + ahead < passes.size() ? &objects[static_cast<size_t>(passes[index + ahead].objectIndex)]
                                             : nullptr;
    };
    if (const QueuedRenderObject* object = objectAt(3 * kPrefetchStep))
        PrefetchLines(object, 1);
    if (const QueuedRenderObject* object = objectAt(2 * kPrefetchStep))
        PrefetchLines(object->node, 1);
    if (const QueuedRenderObject* object = objectAt(kPrefetchStep))
        PrefetchDrawTransform(object->node->transformInfo);
}
} // namespace

void RunForwardRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool opaque, bool clearTarget,
                          bool disableDynamicBatching)
{
    ForwardScratchUse scratch;
    std::vector<QueuedPass>& passes = scratch->passes;
    std::vector<ObjectPasses>& perObject = scratch->perObject;
    std::vector<ForwardLightsBlock>& lights = scratch->lights;
    passes.clear();
    ForwardPassSorter sorter;
    sorter.Begin(objects.size(), opaque);
    QueuePasses(context, objects, passes, perObject, lights, sorter);
    sorter.Finish(passes);

    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(context.worldToCamera);
    if (clearTarget)
        context.camera->Clear(false);
    BatchRenderer batch;
    DrawStateKey previous;
    ChannelAssigns channels;
    bool hasChannels = false;
    CustomRendererCursor custom(context);
    for (size_t i = 0; i < passes.size(); ++i)
    {
        PrefetchPasses(objects, passes, i);
        const QueuedPass& pass = passes[i];
        QueuedRenderObject& object = objects[pass.objectIndex];
        if (custom.IsDue(object.queue))
        {
            batch.Flush();
            custom.AdvanceTo(object.queue);
            previous = DrawStateKey{};
        }
        const VisibleNode& node = *object.node;
        const TransformInfo& info = *node.transformInfo;
        const int passType = static_cast<int>((pass.passData >> 8) & 0xFF);
        const ObjectPasses& passesOf = perObject[static_cast<size_t>(pass.objectIndex)];
        const ForwardLightsBlock& block = lights[static_cast<size_t>(passesOf.lightsBlock)];
        if (passType == kPassForwardAdd && AddLightOf(pass) >= block.addLightCount)
            continue;
        const bool receivesShadows = passType == kPassForwardBase && block.mainLight != nullptr &&
                                     block.mainLight == context.shadowedLight && node.receiveShadows &&
                                     IsInMainShadowRange(node);

        const int subShader = passesOf.subShader;
        const int passIndex = PassIndexOf(pass);

        // Equal state joins the batch, except draws that cannot share one:
        // additive lights, and unbatched renderers drawn with several passes
        // or casting the main light's shadow. A pass is compared with the key
        // of the state in use; its own key is made only when it sets up another.
        bool newState = false;
        if (passType == kPassForwardAdd ||
            !DrawStateMatchesForward(previous, object, subShader, passIndex, passType, block, receivesShadows))
        {
            batch.Flush();
            previous = MakeDrawStateKey(object, subShader, passIndex);
            previous.passType = passType;
            previous.lights = &block;
            previous.inShadowRange = receivesShadows;
            newState = true;
        }
        else if (object.staticBatchKey == 0 && (disableDynamicBatching || (pass.passData & kForwardMultiPass) != 0 ||
                                                (context.shadowedLight != nullptr && node.castShadows)))
            batch.Flush();

        device.SetInverseScale(info.invScale);
        if (newState)
        {
            SetupForwardPassState(context, object, pass, block, receivesShadows);
            node.renderer->ApplyCustomProperties(*object.material, object.shader, subShader);
            const ChannelAssigns* applied = object.material->SetPassWithShader(passIndex, object.shader, subShader);
            hasChannels = applied != nullptr;
            if (hasChannels)
                channels = *applied;
        }
        if (!hasChannels)
            continue;
        DrawOrBatch(batch, passType == kPassForwardAdd ? nullptr : node.batchable, object, channels);
    }
    batch.Flush();
    custom.Finish();
    SetObjectShadowKeywords(context, false);
    device.SetViewMatrix(context.worldToCamera);
}

} // namespace Orvex
