// Internal calls of OrvexEngine.Gradient and OrvexEngine.RectOffset: their
// native records' lifetime (Init at construction, Cleanup from the
// finalizer thread), gradient evaluation and keys, and the offsets' edges.

#include "engine/base/Log.h"
#include "engine/base/math/Gradient.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/ScriptWrapperRecords.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/scripting/internal/ScriptFieldRecords.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace Orvex
{
namespace
{
// Records made by Init, so that a test can see the finalizers free them.
std::mutex s_LiveMutex;
// Holds addresses for counting only; nothing is read through them. Keyed by void* so that
// gradients and rect offsets share one set, and guarded by s_LiveMutex because Init and the
// finalizer thread both change it.
std::unordered_set<void*> s_Live;

void NoteMade(void* record)
{
    std::lock_guard<std::mutex> lock(s_LiveMutex);
    s_Live.insert(record);
}

void NoteFreed(void* record)
{
    std::lock_guard<std::mutex> lock(s_LiveMutex);
    s_Live.erase(record);
}

// Does not look for an earlier record, so it is meant to run once per wrapper, before any call
// that goes through GetRef.
template <class Record>
void InitRecord(ScriptingObjectPtr self)
{
    // The parentheses value-initialise: a Record with no constructor or member initialisers of its
    // own starts zeroed instead of indeterminate.
    auto* record = new Record();
    NoteMade(record);
    SetWrapperNativeRecord(self, record);
}

// Runs on the finalizer thread: frees memory and nothing else.
template <class Record>
void CleanupRecord(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    auto* record = static_cast<Record*>(GetWrapperNativeRecord(self));
    // Also the way out for a repeated Cleanup, since the first one stores null in the wrapper
    // before it deletes.
    if (record == nullptr)
        return;
    SetWrapperNativeRecord(self, nullptr);
    // Has to come before the delete. Once the memory is released, an Init on another thread may
    // get the same address, and a late erase would then drop the entry of that new record.
    NoteFreed(record);
    delete record;
}

// Resolves the wrapper to its record for the calls below. The stored pointer carries no type, so
// Record must be the type that Init created; the cast cannot check it. The final dereference
// relies on RaiseNullException not returning.
template <class Record>
Record& GetRef(ScriptingObjectPtr self)
{
    auto* record = self != nullptr ? static_cast<Record*>(GetWrapperNativeRecord(self)) : nullptr;
    if (record == nullptr)
        RaiseNullException("GetRef");
    return *record;
}

constexpr int kMaxGradientKeys = Gradient::kMaxKeys;

// The keys of a script's array, or false after logging why they are refused.
template <class Key>
bool ConvertKeys(ScriptingArrayPtr array, const char* kind, std::vector<Key>& keys)
{
    if (array == nullptr)
    {
        ErrorStringFormat("SetKeys: Invalid input %sKey array", kind);
        return false;
    }
    // Reads the script's elements directly as Key, so the native key structs must keep the same
    // layout as the managed ones.
    const auto elements = ScriptingArrayElements<const Key>(array);
    // Checked before anything is copied. Exactly kMaxGradientKeys elements pass, and so does an
    // empty array, which leaves keys empty and still returns true.
    if (elements.size() > std::size_t(kMaxGradientKeys))
    {
        // Only the first letter of kind is looked at: "Color" prints "color", and anything not
        // starting with a capital C prints "alpha".
        ErrorStringFormat("Max number of %s keys is %d (given %d)", kind[0] == 'C' ? "color" : "alpha",
                          kMaxGradientKeys, static_cast<int>(elements.size()));
        return false;
    }
    keys.assign(elements.begin(), elements.end());
    return true;
}

// Maps 0 to 0.0 and 255 to exactly 1.0; 128 becomes about 0.502.
float ByteToUnit(std::uint8_t value)
{
    return float(value) / 255.0f;
}
} // namespace

// Counts the records of both wrapper types together. The value is a snapshot, as the finalizer
// thread may free more as soon as the lock is released.
int GetLiveScriptWrapperRecordCount()
{
    std::lock_guard<std::mutex> lock(s_LiveMutex);
    return static_cast<int>(s_Live.size());
}

// --- Gradient

ORVEX_INTERNAL_CALL void OrvexEngine_Gradient_Init(ScriptingObjectPtr self)
{
    InitRecord<Gradient>(self);
}

// Must name the same type as Init, because the delete goes through it.
ORVEX_INTERNAL_CALL void OrvexEngine_Gradient_Cleanup(ScriptingObjectPtr self)
{
    CleanupRecord<Gradient>(self);
}

ORVEX_INTERNAL_CALL ScriptingColor OrvexEngine_Gradient_Evaluate(ScriptingObjectPtr self, float time)
{
    // Times outside the range take the end values: -0.5 is evaluated as 0 and 1.5 as 1. The result
    // has 8 bits per channel, so a script sees steps of 1/255.
    const ColorRGBA32 c = GetRef<Gradient>(self).Evaluate(std::clamp(time, 0.0f, 1.0f));
    return {ByteToUnit(c.r), ByteToUnit(c.g), ByteToUnit(c.b), ByteToUnit(c.a)};
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Gradient_get_colorKeys(ScriptingObjectPtr self)
{
    const Gradient& gradient = GetRef<Gradient>(self);
    std::vector<GradientColorKey> keys(static_cast<std::size_t>(gradient.GetColorKeyCount()));
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const ColorRGBA32 c = gradient.GetKey(static_cast<int>(i));
        // Colour key i and alpha key i share slot i of the gradient. The slot's alpha belongs to
        // the alpha keys, so it is left out here and 1 is reported.
        keys[i].color = ColorRGBAf{ByteToUnit(c.r), ByteToUnit(c.g), ByteToUnit(c.b), 1.0f};
        // Times are held as integers with 65535 standing for 1.0, so a time read back may differ
        // slightly from the one set; a stored 32768 reads as about 0.50001.
        keys[i].time = float(gradient.GetColorTime(static_cast<int>(i))) / 65535.0f;
    }
    return CreateEngineValueArray("GradientColorKey", keys.data(), keys.size(), sizeof(GradientColorKey));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gradient_set_colorKeys(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    std::vector<GradientColorKey> keys;
    // Conversion runs before the gradient is touched, so a refused array is logged and the
    // existing keys stay as they were.
    if (!ConvertKeys(value, "Color", keys))
        return;
    GetRef<Gradient>(self).SetColorKeys(keys.data(), static_cast<int>(keys.size()));
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Gradient_get_alphaKeys(ScriptingObjectPtr self)
{
    const Gradient& gradient = GetRef<Gradient>(self);
    std::vector<GradientAlphaKey> keys(static_cast<std::size_t>(gradient.GetAlphaKeyCount()));
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // Takes only the alpha of slot i; its colour is reported by get_colorKeys. The two counts
        // are separate, so each getter must loop over its own.
        keys[i].alpha = ByteToUnit(gradient.GetKey(static_cast<int>(i)).a);
        keys[i].time = float(gradient.GetAlphaTime(static_cast<int>(i))) / 65535.0f;
    }
    return CreateEngineValueArray("GradientAlphaKey", keys.data(), keys.size(), sizeof(GradientAlphaKey));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gradient_set_alphaKeys(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    std::vector<GradientAlphaKey> keys;
    if (!ConvertKeys(value, "Alpha", keys))
        return;
    GetRef<Gradient>(self).SetAlphaKeys(keys.data(), static_cast<int>(keys.size()));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gradient_SetKeys(ScriptingObjectPtr self, ScriptingArrayPtr colorKeys,
                                                      ScriptingArrayPtr alphaKeys)
{
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Both arrays are converted before either is applied, so a good colour array with a null alpha
    // array changes nothing. A refused colour array ends the test early, and the alpha array's own
    // errors are then not logged.
    if (!ConvertKeys(colorKeys, "Color", colors) || !ConvertKeys(alphaKeys, "Alpha", alphas))
        return;
    GetRef<Gradient>(self).SetKeys(colors.data(), static_cast<int>(colors.size()), alphas.data(),
                                   static_cast<int>(alphas.size()));
}

// --- RectOffset

ORVEX_INTERNAL_CALL void OrvexEngine_RectOffset_Init(ScriptingObjectPtr self)
{
    InitRecord<ScriptRectOffsetRecord>(self);
}

ORVEX_INTERNAL_CALL void OrvexEngine_RectOffset_Cleanup(ScriptingObjectPtr self)
{
    CleanupRecord<ScriptRectOffsetRecord>(self);
}

// The argument is used twice, pasted into the function names and as the record's member, so it
// must be spelled exactly like the field: left gives OrvexEngine_RectOffset_get_left, which reads
// .left. Values are stored unchecked, negative ones included.
#define ORVEX_RECT_OFFSET_EDGE(edge)                                                                                   \
    ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_RectOffset_get_##edge(ScriptingObjectPtr self)                        \
    {                                                                                                                  \
        return GetRef<ScriptRectOffsetRecord>(self).edge;                                                              \
    }                                                                                                                  \
    ORVEX_INTERNAL_CALL void OrvexEngine_RectOffset_set_##edge(ScriptingObjectPtr self, std::int32_t value)            \
    {                                                                                                                  \
        GetRef<ScriptRectOffsetRecord>(self).edge = value;                                                             \
    }

ORVEX_RECT_OFFSET_EDGE(left)
ORVEX_RECT_OFFSET_EDGE(right)
ORVEX_RECT_OFFSET_EDGE(top)
ORVEX_RECT_OFFSET_EDGE(bottom)

#undef ORVEX_RECT_OFFSET_EDGE

} // namespace Orvex
