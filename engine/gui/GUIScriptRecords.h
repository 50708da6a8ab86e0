#pragma once

#include <cstdint>

// The native records managed GUI objects point at (events, styles, style
// states), kept in one registry so that an address that comes back from
// managed code is used only when the native side handed it out and still
// owns it. Made and freed on the main thread or the finalizer thread; the
// registry is locked.

namespace Orvex
{
struct GUIInputEvent;
struct GUIStyle;
struct GUIStyleState;

// A new record (a copy of source when given) owned by the managed object that
// the owner token stands for (a collector handle: the object's address can change).
GUIInputEvent* MakeScriptEventRecord(std::uint32_t owner, const GUIInputEvent* source);
// The owner token the record was made with; 0 for a record not made above.
std::uint32_t ScriptEventRecordOwner(const GUIInputEvent* record);
// Frees the record when it was made with the owner token; others are left alone.
void FreeScriptEventRecord(GUIInputEvent* record, std::uint32_t owner);
// A record made above and not yet freed, or the GUI state's own record.
bool IsLiveEventRecord(const GUIInputEvent* record);
int GetLiveScriptEventRecordCount();

GUIStyle* MakeScriptStyleRecord(const GUIStyle* source);
void FreeScriptStyleRecord(GUIStyle* style);
bool IsLiveStyleRecord(const GUIStyle* style);
GUIStyleState* MakeScriptStyleStateRecord();
void FreeScriptStyleStateRecord(GUIStyleState* state);
// A state record of its own, or one of the eight inside a live style.
bool IsLiveStyleStateRecord(const GUIStyleState* state);
// An offset inside a live style.
bool IsStyleRectOffsetAddress(const void* address);
int GetLiveScriptStyleRecordCount();

} // namespace Orvex
