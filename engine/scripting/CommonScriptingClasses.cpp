/*
 * Looks up the managed types, classes and methods the engine needs by name and keeps them as
 * untyped pointers in a fixed array of slots. kSlotSources says what each slot looks for and how,
 * and kFillOrder says when; Fill walks the order, lets the slot's kind choose the lookup and
 * stores the result. A name that is not found leaves a null slot, and just the required kinds
 * report it here. Fill does not stop at a missing entry, so one call goes through them all. One
 * slot is built from another filled earlier, so the order of lookups matters there.
 */
#include "engine/scripting/CommonScriptingClasses.h"

#include "engine/base/Log.h"
#include "engine/scripting/MonoManager.h"

#include <iterator>

namespace Orvex
{
namespace
{

// The kind decides which lookup Fill uses, which columns of the row it reads and whether a miss is
// reported. kRequiredType is the first value, 0, so a row left out at the end of kSlotSources
// would be zero-initialised into a required type with null names, not into an unused slot.
enum SlotKind
{
    kRequiredType, // reported when missing
    // Uses the same type registry as the required kind but goes to it directly, so Fill adds no
    // report, and code that reads the slot has to allow for null.
    kOptionalType, // absent from builds without that engine module
    // This kind and kOptionalMethod are the two that read the methodName column; the slot then
    // holds a ScriptingMethod pointer and not a type.
    kRequiredMethod,
    // A miss leaves null without a report from Fill. The rows of this kind are methods of types
    // that are optional themselves: ADBannerView and ADInterstitialAd, slots 125 and 126.
    kOptionalMethod,
    // The assembly column is filled in for these rows, but the lookup is given only the namespace
    // and the class name.
    kBuiltinClass,  // engine assembly only, through GetBuiltinScriptingClass
    kAnyImageClass, // searched in every loaded image, never reported
    // Has no names in its row: Fill tells the slots of this kind apart by their number.
    kRuntimeClass,  // supplied by the runtime itself
    // Marks slots 101 and 102, which keep their places in the numbering: without these rows the
    // later ones would move down by two. They are not in kFillOrder either, so Fill never writes
    // to them.
    kNeverFilled,
};

// One row of the table. The strings are literals or null, so a row owns nothing and its pointers
// stay valid for the whole run.
struct SlotSource
{
    SlotKind kind;
    const char* assembly;
    const char* nameSpace;
    // For a method row this is the class the method belongs to, such as SetupCoroutine for
    // InvokeMember.
    const char* className;
    // Null unless the kind is one of the two method kinds. A property getter goes by its compiled
    // name, as get_Current does for IEnumerator.
    const char* methodName;
};

// The index of a row is its slot number, so a row inserted in the middle shifts the meaning of all
// later ones; the numbers in the trailing comments show where each belongs. The rows have to agree
// with the kCommon slot constants, which Fill uses as indices. Two slots may name the same type:
// 50 and 95 are both OrvexEngine.Event and are looked up separately. A type can also stand beside
// its methods, as ISerializationCallbackReceiver does in slots 55 to 57.
const SlotSource kSlotSources[kCommonScriptingSlotCount] = {
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "MonoBehaviour", nullptr},                                 // 0
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Component", nullptr},                                     // 1
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "ScriptableObject", nullptr},                              // 2
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Vector2", nullptr},                                       // 3
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Vector3", nullptr},                                       // 4
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Vector4", nullptr},                                       // 5
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Rect", nullptr},                                          // 6
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "RectOffset", nullptr},                                    // 7
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Quaternion", nullptr},                                    // 8
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Matrix4x4", nullptr},                                     // 9
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Bounds", nullptr},                                        // 10
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Resolution", nullptr},                                    // 11
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Particle", nullptr},                                      // 12
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Color", nullptr},                                         // 13
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Color32", nullptr},                                       // 14
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "RaycastHit", nullptr},                                    // 15
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "RaycastHit2D", nullptr},                                  // 16
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "AnimationState", nullptr},                                // 17
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "Collider", nullptr},                                      // 18
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Camera", nullptr},                                        // 19
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "RenderTexture", nullptr},                                 // 20
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "LayerMask", nullptr},                                     // 21
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "SerializeField", nullptr},                                // 22
    {kRuntimeClass, nullptr, nullptr, nullptr, nullptr},                                                         // 23
    {kRequiredType, "mscorlib.dll", "System.Collections", "IEnumerator", nullptr},                               // 24
    {kRequiredType, "mscorlib.dll", "System", "Object", nullptr},                                                // 25
    {kRequiredType, "mscorlib.dll", "System", "IntPtr", nullptr},                                                // 26
    {kRequiredType, "mscorlib.dll", "System", "UInt16", nullptr},                                                // 27
    {kRequiredType, "mscorlib.dll", "System", "UInt32", nullptr},                                                // 28
    {kRequiredType, "mscorlib.dll", "System", "Int16", nullptr},                                                 // 29
    {kRequiredType, "mscorlib.dll", "System", "MulticastDelegate", nullptr},                                     // 30
    {kRequiredType, "mscorlib.dll", "System", "Byte", nullptr},                                                  // 31
    {kRequiredType, "mscorlib.dll", "System", "Int32", nullptr},                                                 // 32
    {kRequiredType, "mscorlib.dll", "System", "String", nullptr},                                                // 33
    {kRequiredType, "mscorlib.dll", "System", "Single", nullptr},                                                // 34
    {kRequiredType, "mscorlib.dll", "System", "Double", nullptr},                                                // 35
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "WaitForSeconds", nullptr},                                // 36
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "WaitForFixedUpdate", nullptr},                            // 37
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "WaitForEndOfFrame", nullptr},                             // 38
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "CharacterInfo", nullptr},                                 // 39
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "Font", "InvokeFontTextureRebuildCallback_Internal"},    // 40
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AssetBundleCreateRequest", nullptr},                      // 41
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "WWW", nullptr},                                           // 42
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "Mesh", nullptr},                                          // 43
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Coroutine", nullptr},                                     // 44
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "Collision", nullptr},                                     // 45
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ContactPoint", nullptr},                                  // 46
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ControllerColliderHit", nullptr},                         // 47
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "Collision2D", nullptr},                                   // 48
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ContactPoint2D", nullptr},                                // 49
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Event", nullptr},                                         // 50
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Object", nullptr},                                        // 51
    {kBuiltinClass, "OrvexEngine.dll", "OrvexEngine", "HideInInspector", nullptr},                               // 52
    {kBuiltinClass, "OrvexEngine.dll", "OrvexEngine.Serialization", "FormerlySerializedAsAttribute", nullptr},   // 53
    {kBuiltinClass, "OrvexEngine.dll", "OrvexEngine", "SerializePrivateVariables", nullptr},                     // 54
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "ISerializationCallbackReceiver", nullptr},                // 55
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize"},  // 56
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize"}, // 57
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "RPC", nullptr},                                           // 58
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "HostData", nullptr},                                      // 59
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "BitStream", nullptr},                                     // 60
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "NetworkPlayer", nullptr},                                 // 61
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "NetworkViewID", nullptr},                                 // 62
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "NetworkMessageInfo", nullptr},                            // 63
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "GUIStyle", nullptr},                                      // 64
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "TextGenerator", nullptr},                                 // 65
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AnimationCurve", nullptr},                                // 66
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Keyframe", nullptr},                                      // 67
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "BoneWeight", nullptr},                                    // 68
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "SetupCoroutine", "InvokeMember"},                       // 69
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "SetupCoroutine", "InvokeStatic"},                       // 70
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "AttributeHelperEngine", "CheckIsEditorScript"},         // 71
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "StackTraceUtility", "ExtractStackTrace"},               // 72
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "StackTraceUtility",
     "ExtractStringFromExceptionInternal"},                                                                // 73
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "StackTraceUtility", "PostprocessStacktrace"},     // 74
    {kRequiredMethod, "mscorlib.dll", "System.Collections", "IEnumerator", "MoveNext"},                    // 75
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "Application", "CallLogCallback"},                 // 76
    {kRequiredMethod, "mscorlib.dll", "System.Collections", "IEnumerator", "get_Current"},                 // 77
    {kRequiredMethod, "mscorlib.dll", "System", "IDisposable", "Dispose"},                                 // 78
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "AttributeHelperEngine", "GetRequiredComponents"}, // 79
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "AttributeHelperEngine",
     "GetParentTypeDisallowingMultipleInclusion"},                                                                // 80
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "GUIUtility", "BeginGUI"},                                // 81
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "GUIUtility", "EndGUI"},                                  // 82
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "GUI", "CallWindowDelegate"},                             // 83
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "Terrain", nullptr},                                        // 84
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "DetailPrototype", nullptr},                                // 85
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "TreePrototype", nullptr},                                  // 86
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "TreeInstance", nullptr},                                   // 87
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "SplatPrototype", nullptr},                                 // 88
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AnimationEvent", nullptr},                                 // 89
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AssetBundleRequest", nullptr},                             // 90
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "ResourceRequest", nullptr},                                // 91
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AsyncOperation", nullptr},                                 // 92
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "CacheIndex", nullptr},                                     // 93
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "CachedFile", nullptr},                                     // 94
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Event", nullptr},                                          // 95
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ImageEffectOpaque", nullptr},                              // 96
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ImageEffectTransformsToLDR", nullptr},                     // 97
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "Event", "Internal_MakeMasterEventCurrent"},              // 98
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "SendMouseEvents", "DoSendMouseEvents"},                  // 99
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "StackTraceUtility", "SetProjectFolder"},                 // 100
    {kNeverFilled, nullptr, nullptr, nullptr, nullptr},                                                           // 101
    {kNeverFilled, nullptr, nullptr, nullptr, nullptr},                                                           // 102
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Gradient", nullptr},                                       // 103
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "GradientColorKey", nullptr},                               // 104
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "GradientAlphaKey", nullptr},                               // 105
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ProceduralPropertyDescription", nullptr},                  // 106
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AnimatorStateInfo", nullptr},                              // 107
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AnimatorTransitionInfo", nullptr},                         // 108
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "AnimationInfo", nullptr},                                  // 109
    {kRuntimeClass, nullptr, nullptr, nullptr, nullptr},                                                          // 110
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "SkeletonBone", nullptr},                                   // 111
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "HumanBone", nullptr},                                      // 112
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "UIVertex", nullptr},                                       // 113
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "UICharInfo", nullptr},                                     // 114
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "UILineInfo", nullptr},                                     // 115
    {kAnyImageClass, nullptr, "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", nullptr},           // 116
    {kAnyImageClass, nullptr, "OrvexEngine.SocialPlatforms.GameCenter", "GcScoreData", nullptr},                  // 117
    {kAnyImageClass, nullptr, "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementData", nullptr},            // 118
    {kAnyImageClass, nullptr, "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", nullptr}, // 119
    {kAnyImageClass, nullptr, "OrvexEngine.SocialPlatforms.GameCenter", "GcUserProfileData", nullptr},            // 120
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "WebCamDevice", nullptr},                                   // 121
    {kRequiredType, "OrvexEngine.dll", "OrvexEngine", "Display", nullptr},                                        // 122
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "Display", "RecreateDisplayList"},                        // 123
    {kRequiredMethod, "OrvexEngine.dll", "OrvexEngine", "Display", "FireDisplaysUpdated"},                        // 124
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ADBannerView", nullptr},                                   // 125
    {kOptionalType, "OrvexEngine.dll", "OrvexEngine", "ADInterstitialAd", nullptr},                               // 126
    {kOptionalMethod, "OrvexEngine.dll", "OrvexEngine", "ADBannerView", "FireBannerWasClicked"},                  // 127
    {kOptionalMethod, "OrvexEngine.dll", "OrvexEngine", "ADBannerView", "FireBannerWasLoaded"},                   // 128
    {kOptionalMethod, "OrvexEngine.dll", "OrvexEngine", "ADInterstitialAd", "FireInterstitialWasLoaded"},         // 129
};

// Only the order of the reports for missing entries depends on it.
constexpr int kFillOrder[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    36,  37,  38,  39,  40,  42,  43,  44,  45,  46,  47,  48,  49,  51,  50,  22,  54,  52,  53,  55,  56,  57,
    58,  59,  60,  61,  62,  63,  64,  65,  66,  68,  84,  85,  86,  87,  88,  89,  90,  91,  92,  41,  93,  94,
    67,  95,  96,  97,  24,  25,  33,  32,  34,  35,  31,  26,  27,  28,  29,  30,  79,  80,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  78,  81,  82,  83,  98,  99,  100, 23,  110, 103, 104, 105, 106, 107, 108, 109, 111,
    112, 113, 114, 115, 116, 118, 119, 117, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
};
// The table has 130 rows and the order 128 entries, as slots 101 and 102 are left out. The assert
// compares the counts alone, so a new slot needs its row in kSlotSources and its own number in
// kFillOrder, once; a number entered twice in place of another would still compile and leave that
// other slot unfilled.
static_assert(std::size(kFillOrder) == kCommonScriptingSlotCount - 2, "every slot but the two unused ones");

} // namespace

// Puts every slot back to null, including the two that Fill does not write. Only the pointers are
// dropped; nothing they point to is freed.
void CommonScriptingClasses::Clear()
{
    for (void*& slot : m_Slots)
        slot = nullptr;
}

// The assemblies have to be available to the manager by this point: a lookup that misses now
// stores null, and nothing here tries it again later. A second call repeats all the lookups and
// overwrites the 128 slots in kFillOrder, with null too where a name is no longer found.
void CommonScriptingClasses::Fill(ScriptingManager& manager)
{
    // Goes by kFillOrder and not by slot number: slot 41, for instance, is looked up after 92, so
    // its error follows that of 92 in the log. The row for System.Single, slot 34, comes before
    // both kRuntimeClass slots, 23 and 110, and that has to stay so.
    for (int slot : kFillOrder)
    {
        const SlotSource& s = kSlotSources[slot];
        // Starts at null for each slot, so a kind that finds nothing stores null and not the
        // result of the slot before.
        void* value = nullptr;
        switch (s.kind)
        {
        case kRequiredType:
            value = GetRequiredScriptingType(manager, s.assembly, s.nameSpace, s.className);
            break;
        case kOptionalType:
            value = manager.GetTypeRegistry().GetType(s.assembly, s.nameSpace, s.className);
            break;
        case kRequiredMethod:
            // Passes all four names of the row. Slot 75 asks for MoveNext of
            // System.Collections.IEnumerator in mscorlib.dll, the interface's own method rather
            // than that of a class implementing it.
            value = GetRequiredScriptingMethod(manager, s.assembly, s.nameSpace, s.className, s.methodName);
            break;
        case kOptionalMethod:
            value = manager.GetMethodRegistry().GetMethod(s.assembly, s.nameSpace, s.className, s.methodName);
            break;
        case kBuiltinClass:
            value = GetBuiltinScriptingClass(s.nameSpace, s.className, false);
            break;
        case kAnyImageClass:
            // The five rows for OrvexEngine.SocialPlatforms.GameCenter, slots 116 to 120, come
            // through here; with no assembly in the row, the namespace and class have to be enough
            // to find them.
            value = manager.FindClassInLoadedImages(s.nameSpace, s.className);
            break;
        case kRuntimeClass:
            // Both classes come from Mono's own API and not from a lookup by name. The float array
            // is a one-dimensional array class made from the element class in the kCommonSingle
            // slot, so that slot has to be filled first; if System.Single was not found, the test
            // keeps a null element class away from mono_array_class_get and the array slot stays
            // null too. A new slot of this kind needs its own branch here, or it is stored as
            // null.
            if (slot == kCommonEnum)
                value = mono_get_enum_class();
            else if (slot == kCommonFloatArray && m_Slots[kCommonSingle] != nullptr)
                value = mono_array_class_get(Class(kCommonSingle), 1);
            break;
        case kNeverFilled:
            break;
        }
        // Stored even when null, so a stale pointer from an earlier Fill does not outlive the
        // lookup that failed. The array does not record whether a slot holds a type, a class or a
        // method; the reader has to know it from the slot.
        m_Slots[slot] = value;
    }
}

// Wraps the registry lookup with an error report and passes the result on unchanged, so the caller
// still has to test for null. It does not depend on the slots and takes whatever assembly,
// namespace and name it is given.
ScriptingTypePtr GetRequiredScriptingType(ScriptingManager& manager, const char* assembly, const char* nameSpace,
                                          const char* name)
{
    ScriptingTypePtr type = manager.GetTypeRegistry().GetType(assembly, nameSpace, name);
    // A missing Camera type reads "Unable to find type [OrvexEngine.dll]OrvexEngine.Camera" in the
    // log. The three names go into a %s format, so none of them may be null.
    if (type == nullptr)
        ReportLogEntry(LogFormat("Unable to find type [%s]%s.%s", assembly, nameSpace, name).c_str(), 0, "", 34,
                       kLogModeError);
    return type;
}

// The method counterpart of GetRequiredScriptingType: an error is logged and null returned when
// the registry has no such method. The lookup takes a method name and no parameter list, so a
// caller cannot say here which overload it wants.
ScriptingMethod* GetRequiredScriptingMethod(ScriptingManager& manager, const char* assembly, const char* nameSpace,
                                            const char* className, const char* methodName)
{
    ScriptingMethod* method = manager.GetMethodRegistry().GetMethod(assembly, nameSpace, className, methodName);
    if (method == nullptr)
        ReportLogEntry(
            LogFormat("Unable to find method %s in [%s]%s.%s", methodName, assembly, nameSpace, className).c_str(), 0,
            "", 20, kLogModeError);
    return method;
}

} // namespace Orvex
