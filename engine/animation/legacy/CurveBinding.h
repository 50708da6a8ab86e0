#pragma once

// Binding the curves of legacy clips to the values they animate below an
// Animation component: each distinct curve (path, class, attribute, script)
// becomes a BoundCurve with a direct address or an object plus an index and
// a kind that says how a sampled value is written.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex
{
class MonoScript;
class Object;
struct FloatCurve;
class Transform;

enum BindKind : std::uint32_t
{
    kBindUnbound = 0,
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindFloat = 5,
    kBindBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialPPtr = 9,
    kBindSpritePPtr = 10,
    kBindMaterialFloat = 11,
    kBindMaterialColor = 12,
    kBindMaterialScaleOffset = 13,
};

inline std::uint32_t BindKindOf(std::uint32_t bindType)
{
    return bindType & 0xF;
}

struct CurveID
{
    std::string path;
    int classID = 0;
    std::string attribute;
    MonoScript* script = nullptr;
    std::uint32_t hash = 0;

    // ELF hash of path XOR 4 XOR ELF hash of attribute; never below 2.
    void ComputeHash();
    bool operator==(const CurveID& other) const
    {
        return hash == other.hash && classID == other.classID && path == other.path &&
               attribute == other.attribute && script == other.script;
    }
};

struct CurveIDHasher
{
    std::size_t operator()(const CurveID& id) const { return id.hash; }
};

// Distinct curves numbered 0..n-1 in first-insertion order.
class CurveIDLookup
{
public:
    int Insert(const CurveID& id);
    int Find(const CurveID& id) const;
    int Size() const { return static_cast<int>(m_Keys.size()); }
    const CurveID& Key(int index) const { return m_Keys[static_cast<std::size_t>(index)]; }

private:
    std::unordered_map<CurveID, int, CurveIDHasher> m_Index;
    std::vector<CurveID> m_Keys;
};

struct BoundCurve
{
    int targetInstanceID = 0;
    void* target = nullptr; // value address, or (kinds 11-13) the material index
    std::uint32_t bindType = 0;
    std::uint32_t stateMask = 0;
    Object* targetObject = nullptr;
};

// Animated channels of transforms: 1 position, 2 rotation, 8 scale.
using AnimatedChannelMask = int;

// The key of a clip's transform curve (class 4, the channel's attribute) or
// float curve; a hash not yet cached in the record is computed and stored.
template <class Record>
CurveID TransformCurveID(Record& record, const char* attribute)
{
    CurveID id{record.path, 4, attribute, nullptr, record.hash};
    if (id.hash == 0)
    {
        id.ComputeHash();
        record.hash = id.hash;
    }
    return id;
}
CurveID FloatCurveID(FloatCurve& record);

// Bytes of the object's class: field addresses a type tree reports outside
// them are values the transfer copied, not fields.
std::size_t InstanceSizeOf(const Object& object);

// True when a non-zero bind type was produced.
bool BindCurveAttribute(int classID, Object& object, const std::string& attribute, void*& target,
                        std::uint32_t& bindType);
void BindCurves(const CurveIDLookup& lookup, Transform& root, std::vector<BoundCurve>& bound,
                std::vector<Transform*>& animatedTransforms, AnimatedChannelMask& mask);
bool BindSingleCurve(const CurveID& id, BoundCurve& bound, Transform& root);
// Kinds 5-8 and 11-13; false when the material slot or material is missing.
bool SetBoundFloatValue(const BoundCurve& bound, float value);
void NotifyBoundTargetAfterWrite(const BoundCurve& bound);
// Drops the cached field offsets of native classes (at shutdown).
void ClearBindingFieldCache();

} // namespace Orvex
