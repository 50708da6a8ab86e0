/*
 * Keeps a registry of the native event, style and style-state records made for managed objects, so
 * that an address can be checked before it is used. The Make functions allocate a record and enter
 * it, and the Free functions delete only what they could take out of the registry, which makes a
 * repeated or foreign free do nothing. One mutex guards the three containers. Style checks are the
 * frequent case and go through a small cache per thread first, which a counter of freed styles
 * invalidates.
 */
#include "engine/gui/GUIScriptRecords.h"

#include "engine/core/messages/InputEvent.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace Orvex
{
namespace
{
std::mutex s_Mutex;
std::unordered_map<const GUIInputEvent*, std::uint32_t> s_Events; // record -> owner token
std::unordered_set<const GUIStyle*> s_Styles;
std::atomic<unsigned> s_StyleFrees{0}; // styles freed so far
std::unordered_set<const GUIStyleState*> s_States;

// Compares with each element instead of testing a range, so an address in the middle of an element
// is not accepted.
template <class T>
bool InsideArray(const void* address, const T* first, int count)
{
    for (int i = 0; i < count; ++i)
        if (address == &first[i])
            return true;
    return false;
}
} // namespace

GUIInputEvent* MakeScriptEventRecord(std::uint32_t owner, const GUIInputEvent* source)
{
    auto* record = source != nullptr ? new GUIInputEvent(*source) : new GUIInputEvent;
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Events[record] = owner;
    return record;
}

std::uint32_t ScriptEventRecordOwner(const GUIInputEvent* record)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    const auto found = s_Events.find(record);
    return found != s_Events.end() ? found->second : 0;
}

void FreeScriptEventRecord(GUIInputEvent* record, std::uint32_t owner)
{
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        // The owner has to match as well: an address that was freed and reused for another
        // object's record is left alone when the earlier owner frees it late.
        const auto found = s_Events.find(record);
        if (found == s_Events.end() || found->second != owner)
            return;
        s_Events.erase(found);
        // The state must not keep pointing at a freed record.
        if (GUIState* state = GetGUIStatePtr(); state != nullptr && &state->Event() == record)
            state->SetEventPointer(nullptr);
    }
    delete record;
}

bool IsLiveEventRecord(const GUIInputEvent* record)
{
    if (record == nullptr)
        return false;
    // The state's own record is never entered in the registry, so it needs this separate test.
    if (GUIState* state = GetGUIStatePtr(); state != nullptr && record == &state->OwnEvent())
        return true;
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Events.count(record) != 0;
}

int GetLiveScriptEventRecordCount()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return int(s_Events.size());
}

GUIStyle* MakeScriptStyleRecord(const GUIStyle* source)
{
    auto* style = source != nullptr ? new GUIStyle(*source) : new GUIStyle;
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Styles.insert(style);
    return style;
}

void FreeScriptStyleRecord(GUIStyle* style)
{
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        if (s_Styles.erase(style) == 0)
            return;
        // Raised before the delete, so remembered entries are out of date before the allocator can
        // hand the same address out again.
        s_StyleFrees.fetch_add(1, std::memory_order_release);
    }
    delete style;
}

namespace
{
// Asked for every control: the styles found live lately are remembered per thread until any style is freed,
// each in one of the two places its address picks, so a check is two comparisons at most.
constexpr unsigned kRecentPlaces = 64;
// The entries count only while frees equals s_StyleFrees.
struct RecentStyles
{
    const GUIStyle* styles[kRecentPlaces];
    unsigned frees;
};
thread_local RecentStyles s_Recent; // zeroed: nothing remembered, no style freed

unsigned RecentPlace(const GUIStyle* style)
{
    // The multiplication spreads the address bits and the shift by 58 keeps the top 6 of 64,
    // giving 0 to 63. The shift has to change together with kRecentPlaces.
    return unsigned((reinterpret_cast<std::uintptr_t>(style) * 0x9E3779B97F4A7C15ull) >> 58);
}

__attribute__((noinline)) bool LookUpStyleRecord(const GUIStyle* style, unsigned frees)
{
    RecentStyles& recent = s_Recent;
    // One freed style makes the thread forget all its entries, since the counter doesn't tell
    // which style went.
    if (recent.frees != frees)
    {
        std::fill(std::begin(recent.styles), std::end(recent.styles), nullptr);
        recent.frees = frees;
    }
    {
        // The count was read before this lock. If a style is freed in between, the entry is stored
        // under the older count and the next check drops it.
        std::lock_guard<std::mutex> lock(s_Mutex);
        if (s_Styles.count(style) == 0)
            return false;
    }
    const unsigned place = RecentPlace(style);
    // When the first place is taken, the neighbour is overwritten whatever it holds; place 63
    // wraps to 0. A lost entry costs only another locked lookup.
    recent.styles[recent.styles[place] == nullptr ? place : (place + 1) % kRecentPlaces] = style;
    return true;
}
} // namespace

bool IsLiveStyleRecord(const GUIStyle* style)
{
    // Null must be turned away before the cache is read, because empty places hold null and would
    // match it.
    if (style == nullptr)
        return false;
    const unsigned frees = s_StyleFrees.load(std::memory_order_acquire);
    const RecentStyles& recent = s_Recent;
    const unsigned place = RecentPlace(style);
    if (recent.frees == frees &&
        (recent.styles[place] == style || recent.styles[(place + 1) % kRecentPlaces] == style))
        return true;
    return LookUpStyleRecord(style, frees);
}

GUIStyleState* MakeScriptStyleStateRecord()
{
    auto* state = new GUIStyleState;
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_States.insert(state);
    return state;
}

void FreeScriptStyleStateRecord(GUIStyleState* state)
{
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        if (s_States.erase(state) == 0)
            return;
    }
    delete state;
}

bool IsLiveStyleStateRecord(const GUIStyleState* state)
{
    if (state == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_States.count(state) != 0)
        return true;
    // States inside a style have no entry of their own, so every live style is searched; they stop
    // being valid when their style is freed.
    for (const GUIStyle* style : s_Styles)
        if (InsideArray(state, style->states, GUIStyle::kStateCount))
            return true;
    return false;
}

bool IsStyleRectOffsetAddress(const void* address)
{
    if (address == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(s_Mutex);
    for (const GUIStyle* style : s_Styles)
        if (InsideArray(address, style->offsets, GUIStyle::kOffsetCount))
            return true;
    return false;
}

int GetLiveScriptStyleRecordCount()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    // States inside styles are not counted separately.
    return int(s_Styles.size() + s_States.size());
}

} // namespace Orvex
