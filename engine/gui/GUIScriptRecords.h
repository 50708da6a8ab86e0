#pragma once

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

// A new record (a copy of source when given) owned by the managed object owner.
GUIInputEvent* MakeScriptEventRecord(const void* owner, const GUIInputEvent* source);
// Frees the record when owner made it; records of other owners are left alone.
void FreeScriptEventRecord(GUIInputEvent* record, const void* owner);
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
