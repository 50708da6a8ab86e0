/*
 * Copies a GUI style field by field between the native GUIStyle and the plain record used for
 * script data, and offers both copies to the script bridge through one shared access table. The
 * table deals in untyped pointers, so each copy casts back to GUIStyle and relies on having been
 * given one. Installing fills the table's entries, and removing resets the whole table.
 */
#include "engine/gui/GUIStyleScriptFields.h"

#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIStyle.h"
#include "engine/scripting/ScriptGUIStyleRecord.h"

namespace Orvex
{
namespace
{
// The cast is unchecked and the result is used at once, so native must point at a live GUIStyle.
// CopyIn mirrors this list: a field handled in one and not the other loses its value on a round
// trip.
void CopyOut(const void* native, ScriptGUIStyleRecord& record)
{
    const GUIStyle& style = *static_cast<const GUIStyle*>(native);
    record.name = style.name;
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        // Textures and the font cross as instance IDs, not as pointers.
        record.states[i].background.instanceID = style.states[i].background;
        const ColorRGBAf& c = style.states[i].textColor;
        record.states[i].textColor = {c.r, c.g, c.b, c.a};
    }
    for (int i = 0; i < GUIStyle::kOffsetCount; ++i)
    {
        const GUIRectOffset& o = style.offsets[i];
        record.offsets[i] = {o.left, o.right, o.top, o.bottom};
    }
    record.font.instanceID = style.font;
    record.fontSize = style.fontSize;
    record.fontStyle = style.fontStyle;
    record.alignment = style.alignment;
    record.wordWrap = style.wordWrap;
    record.richText = style.richText;
    record.textClipping = style.textClipping;
    record.imagePosition = style.imagePosition;
    record.contentOffset = {style.contentOffset.x, style.contentOffset.y};
    record.fixedWidth = style.fixedWidth;
    record.fixedHeight = style.fixedHeight;
    record.stretchWidth = style.stretchWidth;
    record.stretchHeight = style.stretchHeight;
}

void CopyIn(const ScriptGUIStyleRecord& record, void* native)
{
    GUIStyle& style = *static_cast<GUIStyle*>(native);
    style.name = record.name;
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        style.states[i].background = record.states[i].background.instanceID;
        const ScriptGUIColorRecord& c = record.states[i].textColor;
        style.states[i].textColor = {c.r, c.g, c.b, c.a};
    }
    for (int i = 0; i < GUIStyle::kOffsetCount; ++i)
    {
        const ScriptGUIRectOffsetRecord& o = record.offsets[i];
        style.offsets[i] = {o.left, o.right, o.top, o.bottom};
    }
    style.font = record.font.instanceID;
    style.fontSize = record.fontSize;
    style.fontStyle = record.fontStyle;
    style.alignment = record.alignment;
    style.wordWrap = record.wordWrap;
    style.richText = record.richText;
    style.textClipping = record.textClipping;
    style.imagePosition = record.imagePosition;
    style.contentOffset = Vector2f(record.contentOffset.x, record.contentOffset.y);
    style.fixedWidth = record.fixedWidth;
    style.fixedHeight = record.fixedHeight;
    style.stretchWidth = record.stretchWidth;
    style.stretchHeight = record.stretchHeight;
}
} // namespace

void InstallScriptGUIStyleFields()
{
    ScriptGUIStyleAccess& access = GetScriptGUIStyleAccess();
    access.copyOut = &CopyOut;
    access.copyIn = &CopyIn;
    // Returned as void* to match the untyped pointers that the two copy functions take.
    access.newNative = [] { return static_cast<void*>(MakeScriptStyleRecord(nullptr)); };
}

void RemoveScriptGUIStyleFields()
{
    // Assigning {} resets the table as a whole, so entries added later are cleared too.
    GetScriptGUIStyleAccess() = {};
}

} // namespace Orvex
