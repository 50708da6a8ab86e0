// Internal calls of OrvexEngine.GUIStyle and OrvexEngine.GUIStyleState:
// their native records and fields, drawing and measuring. Style and state
// addresses handed in from managed code are used only when they name a
// record the native side made and still owns.

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/ObjectClassChangeCounters.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIResources.h"
#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/bindings/ScriptGUIObjects.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace Orvex
{
namespace
{
// Shorthand for the calls that receive the managed style object. Calls that receive a raw record
// address use ScriptStyleAt instead, and both end in the same live-record test.
GUIStyle& Self(ScriptingObjectPtr self)
{
    return ScriptStyleOf(self);
}

// Resolves a managed state object to its native record. A null object yields a null address, which
// takes the same test as a stale one, so both end in the same exception.
GUIStyleState& StateOf(ScriptingObjectPtr self)
{
    auto* state = self != nullptr ? static_cast<GUIStyleState*>(ScriptGUIRecordField(self)) : nullptr;
    // The address is tested before anything is read through it. The return below relies on
    // RaiseNullException not coming back.
    if (!IsLiveStyleStateRecord(state))
        RaiseNullException("GetRef");
    return *state;
}

// Asks for the state to be created on each use, so a drawing call may be the first thing that
// needs it. This depends on CreateGUIState leaving an existing state in place.
GUIState& State()
{
    CreateGUIState();
    return GetGUIState();
}

Rectf FromScripting(const ScriptingRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

ColorRGBAf FromScripting(const ScriptingColor& c)
{
    return {c.r, c.g, c.b, c.a};
}

// The managed argument records of the two drawing calls.
struct DrawArguments
{
    // A raw record address from managed code. The drawing call passes it through ScriptStyleAt
    // before use.
    void* style;
    ScriptingRect position;
    // Flags cross as 32-bit integers, and any nonzero value counts as set.
    std::int32_t hover, active, on, focus;
};

// Field order and widths must match the managed record, because the native side reads it through a
// plain pointer. A field added or moved on one side only would shift all those after it.
struct DrawWithTextSelectionArguments
{
    void* style;
    ScriptingRect position;
    std::int32_t first, last;
    ScriptingColor cursorColor, selectionColor;
    std::int32_t hover, active, on, focus, composition;
};
} // namespace

// ---- GUIStyleState

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyleState_Init(ScriptingObjectPtr self)
{
    // The managed object carries the new record's address from here until Cleanup. A null object
    // gets no record, since nothing could hold its address to free it later.
    if (self != nullptr)
        ScriptGUIRecordField(self) = MakeScriptStyleStateRecord();
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyleState_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    FreeScriptStyleStateRecord(static_cast<GUIStyleState*>(ScriptGUIRecordField(self)));
    // Clearing the field keeps the managed object from naming a freed record, and a second Cleanup
    // then passes on null instead of the old address.
    ScriptGUIRecordField(self) = nullptr;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyleState_SetBackgroundInternal(ScriptingObjectPtr self,
                                                                         ScriptingObjectPtr texture)
{
    // The texture is kept as an instance ID, with 0 standing for no background, so the state holds
    // no pointer to the texture.
    StateOf(self).background = texture != nullptr ? ScriptingObjectGetInstanceID(texture) : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyleState_INTERNAL_set_textColor(ScriptingObjectPtr self,
                                                                          const ScriptingColor* value)
{
    StateOf(self).textColor = {value->r, value->g, value->b, value->a};
}

// ---- GUIStyle records

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Init(ScriptingObjectPtr self)
{
    // The null source asks for a record that copies no other style; InitCopy passes a real one.
    if (self != nullptr)
        ScriptGUIRecordField(self) = MakeScriptStyleRecord(nullptr);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    // The source is resolved first, so a null or dead style raises before any new record is made.
    const GUIStyle& source = Self(other);
    if (self != nullptr)
        ScriptGUIRecordField(self) = MakeScriptStyleRecord(&source);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    FreeScriptStyleRecord(static_cast<GUIStyle*>(ScriptGUIRecordField(self)));
    // As with the state records, the address is dropped once the record has been handed back.
    ScriptGUIRecordField(self) = nullptr;
}

// A style keeps engine objects only by instance ID: nothing to register.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_RegisterObjectForAssetGarbageCollection(ScriptingObjectPtr self)
{
    // Called only for its check: a style without a live record still raises here.
    Self(self);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_GUIStyle_get_name(ScriptingObjectPtr self)
{
    return CreateScriptingStringFromStdString(Self(self).name);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_set_name(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    Self(self).name = ScriptingStringToStdString(value);
}

// Whether the name getter would give this text, without making a string: the styled scrollbars check the trough
// style's name in every pass.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_GUIStyle_Internal_NameIs(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    // The style is resolved before the text is looked at, so a dead style raises even when the
    // text is null.
    const std::string& name = Self(self).name;
    // Null text matches no name, not even an empty one.
    if (text == nullptr)
        return false;
    // The units are borrowed from the managed string and not copied, so they must not be kept
    // beyond this call.
    const UTF16String units = BorrowScriptString(text);
    // Bytes from 1 to 127 each stand for exactly one UTF-16 unit with the same value, which is
    // what allows the unit-by-unit comparison below. An empty name passes this test too and then
    // matches only text of length zero.
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c)
                                   {
                                       // Plain char may be signed. Without the cast a byte such as
                                       // 0xC3 could be negative and slip under the 0x80 limit.
                                       const auto unit = static_cast<unsigned char>(c);
                                       return unit != 0 && unit < 0x80;
                                   });
    // For other names one byte need not be one unit, so the name takes the getter's own conversion
    // and whole strings are compared. This path does allocate a managed string.
    if (!ascii)
        return ScriptStringToUTF16(CreateScriptingStringFromStdString(name)) == ScriptStringToUTF16(text);
    // With ASCII only, byte count equals unit count: a name of 3 bytes can't equal a text of 4
    // units. The check also keeps the loop below within the borrowed characters.
    if (int(name.size()) != units.length())
        return false;
    const std::uint16_t* chars = units.data();
    for (std::size_t i = 0; i < name.size(); ++i)
        if (chars[i] != std::uint16_t(name[i]))
            return false;
    return true;
}

// Indices outside the record are refused instead of pointing past it.
ORVEX_INTERNAL_CALL void* OrvexEngine_GUIStyle_GetStyleStatePtr(ScriptingObjectPtr self, std::int32_t index)
{
    GUIStyle& style = Self(self);
    if (index < 0 || index >= GUIStyle::kStateCount)
        RaiseNullException("GetRef");
    // The result points at the style's own state, not at a copy. Writes through it change the
    // style, and it must not be used once the style's record is freed.
    return &style.states[index];
}

ORVEX_INTERNAL_CALL void* OrvexEngine_GUIStyle_GetRectOffsetPtr(ScriptingObjectPtr self, std::int32_t index)
{
    GUIStyle& style = Self(self);
    // Valid indices run from 0 to kOffsetCount - 1; kMargin and kPadding are two of them.
    if (index < 0 || index >= GUIStyle::kOffsetCount)
        RaiseNullException("GetRef");
    // This too is an address belonging to the style's record, and AssignRectOffset takes such
    // addresses as its source.
    return &style.offsets[index];
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_AssignRectOffset(ScriptingObjectPtr self, std::int32_t index,
                                                               void* source)
{
    GUIStyle& style = Self(self);
    // All three conditions are checked before the source is read, because it arrives as a bare
    // address that could name anything.
    if (index < 0 || index >= GUIStyle::kOffsetCount || !IsStyleRectOffsetAddress(source))
        RaiseNullException("GetRef");
    // The edges are copied by value, so later changes to the source offset do not reach this
    // style.
    style.offsets[index] = *static_cast<const GUIRectOffset*>(source);
}

// Makes a getter and setter pair for one plain field. The getter converts to the type that crosses
// to managed code, and the setter converts back to the field's declared type through decltype. The
// operand of decltype is not evaluated, so the style is resolved just once per set.
#define ORVEX_STYLE_FIELD(Type, name, field)                                                                           \
    ORVEX_INTERNAL_CALL Type OrvexEngine_GUIStyle_get_##name(ScriptingObjectPtr self)                                  \
    {                                                                                                                  \
        return Type(Self(self).field);                                                                                 \
    }                                                                                                                  \
    ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_set_##name(ScriptingObjectPtr self, Type value)                      \
    {                                                                                                                  \
        Self(self).field = decltype(Self(self).field)(value);                                                          \
    }

// The first argument is the type managed code sees, so it must agree with the managed declaration
// even where the native field has another type.
ORVEX_STYLE_FIELD(std::int32_t, alignment, alignment)
ORVEX_STYLE_FIELD(MonoBoolean, wordWrap, wordWrap)
ORVEX_STYLE_FIELD(float, fixedWidth, fixedWidth)
ORVEX_STYLE_FIELD(float, fixedHeight, fixedHeight)
ORVEX_STYLE_FIELD(MonoBoolean, stretchWidth, stretchWidth)
ORVEX_STYLE_FIELD(MonoBoolean, stretchHeight, stretchHeight)
#undef ORVEX_STYLE_FIELD

// The managed LayoutStyleFields record.
struct LayoutStyleFields
{
    // Native code fills this record through a pointer from managed code, so the order and size of
    // its fields must stay the same on both sides.
    float fixedWidth, fixedHeight;
    // The stretch flags are widened to 32-bit integers holding 0 or 1, unlike the MonoBoolean used
    // by the single-field getters.
    std::int32_t stretchWidth, stretchHeight;
    GUIRectOffset margin, padding;
    // When this is 1 the three wrapped values below carry the measurement; when it is 0 they are
    // zero.
    std::int32_t heightFollowsWidth;
    // For an entry whose height follows its width: its width range and the height of its text on one line.
    float wrappedMinWidth, wrappedMaxWidth, wrappedLineHeight;
};

namespace
{
// Shared by the plain field query and MeasureForLayout, so both report a style in the same way. It
// writes every field of the record, and the caller need not clear it first.
void ReadLayoutFields(const GUIStyle& style, LayoutStyleFields* out)
{
    out->fixedWidth = style.fixedWidth;
    out->fixedHeight = style.fixedHeight;
    out->stretchWidth = style.stretchWidth ? 1 : 0;
    out->stretchHeight = style.stretchHeight ? 1 : 0;
    out->margin = style.offsets[GUIStyle::kMargin];
    out->padding = style.offsets[GUIStyle::kPadding];
    // The whole condition is tested before the conditional operator picks 1 or 0. A word-wrapped
    // style with fixedHeight 0 and imagePosition 0 gives 1; setting fixedHeight to 20, turning
    // wrapping off or using imagePosition 2 gives 0.
    out->heightFollowsWidth = style.fixedHeight == 0 && style.wordWrap && style.imagePosition != 2 ? 1 : 0;
    // MeasureForLayout overwrites these for a wrapping style. Otherwise the zeros keep values of
    // an earlier call from being read again.
    out->wrappedMinWidth = out->wrappedMaxWidth = out->wrappedLineHeight = 0;
}
} // namespace

// What the layout reads of a style for every entry it makes, in one call.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_GetLayoutFields(ScriptingObjectPtr self, LayoutStyleFields* out)
{
    ReadLayoutFields(Self(self), out);
}

// A laid-out control's request in one crossing: the style's fields and, unless its height follows the width it
// is given, the content's size.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_MeasureForLayout(void* style, ScriptingObjectPtr content,
                                                                        LayoutStyleFields* fields,
                                                                        ScriptingVector2* size)
{
    // The style comes as a record address here, not as a managed object, so it is checked by
    // ScriptStyleAt.
    const GUIStyle& s = ScriptStyleAt(style);
    ReadLayoutFields(s, fields);
    // This refers to temporary native content that borrows the managed strings, so it is used at
    // once and not stored.
    const NativeGUIContent& c = ScriptContentToNative(content);
    // The flag just written by ReadLayoutFields picks the branch. In the wrapping case the
    // measuring call fills both widths through its arguments, and only the y of its result is
    // kept, as the line height.
    if (fields->heightFollowsWidth != 0)
    {
        // Measured now rather than when the tree is measured: what the heights depend on, so a kept tree is
        // known to hold.
        fields->wrappedLineHeight = CalcGUIStyleWidthsAndSize(s, c, fields->wrappedMinWidth, fields->wrappedMaxWidth).y;
        *size = {0, 0};
        // The zero size is no measurement here. The caller has to look at heightFollowsWidth and
        // take the wrapped values instead.
        return;
    }
    // Reached when the height does not depend on the width handed out later, so one size is enough
    // for the layout.
    const Vector2f measured = CalcGUIStyleSize(s, c);
    *size = {measured.x, measured.y};
}

// Where the script side sees, without a call, that a laid-out control's request would be measured as before: the
// style record's bytes its measure and layout fields come from (whole words, from the rect offsets to the record's
// end), and the count of fonts come or gone and the default font's ID, by which its text's font is resolved.
struct LayoutRequestWatch
{
    // Counted in bytes from the start of a style record, while styleWords counts words of 8 bytes.
    std::int32_t styleOffset;
    std::int32_t styleWords;
    // The script side gets the places of the counters and not their values, so it can read the
    // current numbers later without another call.
    const std::atomic<std::uint64_t>* fontTables;
    const std::atomic<std::uint64_t>* fontChanges;
    const int* defaultFont;
};

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_GetRequestWatch(LayoutRequestWatch* out)
{
    // Serves only to measure the record's layout, which is the same for every style, so one
    // instance is enough.
    static const GUIStyle probe;
    const std::ptrdiff_t offset =
        reinterpret_cast<const char*>(&probe.offsets[0]) - reinterpret_cast<const char*>(&probe);
    // For illustration, a record of 200 bytes whose offsets begin at byte 40 leaves 160 bytes, or
    // 20 words. With 164 bytes left the count would be 0. A field that measuring depends on has to
    // lie at or after the offsets, or a change to it goes unnoticed.
    const std::ptrdiff_t bytes = std::ptrdiff_t(sizeof(GUIStyle)) - offset;
    out->styleOffset = std::int32_t(offset);
    // Whole words to the record's end, else none (nothing is watched: every request is measured).
    out->styleWords = bytes % 8 == 0 ? std::int32_t(bytes / 8) : 0;
    // Sets both counter pointers for the font class, one for each of the two watched places.
    GetObjectClassChangeCounters(kFontClassID, out->fontTables, out->fontChanges);
    out->defaultFont = GetGUIDefaultFontIDPlace();
}

// The padding's four edges, read by a laid-out stack in every pass.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_GetPadding(ScriptingObjectPtr self, GUIRectOffset* out)
{
    *out = Self(self).offsets[GUIStyle::kPadding];
}

// What a slider's thumb is placed by, in one crossing: its trough's padding and the thumb's length along the
// slider (its fixed size, else its padding).
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_GetSliderMeasures(void* trough, void* thumb,
                                                                       MonoBoolean horizontal,
                                                                       GUIRectOffset* troughPadding, float* thumbSize)
{
    // Both styles are resolved before either output is written, so a dead thumb style raises with
    // the outputs untouched.
    const GUIStyle& t = ScriptStyleAt(trough);
    const GUIStyle& h = ScriptStyleAt(thumb);
    *troughPadding = t.offsets[GUIStyle::kPadding];
    // This is the thumb's own padding; the trough's has already been copied out.
    const GUIRectOffset& p = h.offsets[GUIStyle::kPadding];
    // A fixed size of exactly 0 means none is set. A horizontal thumb with fixedWidth 0 and
    // padding of 4 left and 6 right gets length 10; with fixedWidth 12 it gets 12 and the padding
    // plays no part.
    if (horizontal != 0)
        *thumbSize = h.fixedWidth != 0 ? h.fixedWidth : float(p.left + p.right);
    else
        *thumbSize = h.fixedHeight != 0 ? h.fixedHeight : float(p.top + p.bottom);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIStyle_get_imagePosition(ScriptingObjectPtr self)
{
    return Self(self).imagePosition;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_set_fontStyle(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).fontStyle = value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_get_contentOffset(ScriptingObjectPtr self, ScriptingVector2* out)
{
    // The reference is read at once into the caller's record, so nothing managed keeps an address
    // inside the style.
    const Vector2f& v = Self(self).contentOffset;
    *out = {v.x, v.y};
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_set_contentOffset(ScriptingObjectPtr self,
                                                                         const ScriptingVector2* value)
{
    Self(self).contentOffset = {value->x, value->y};
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_set_Internal_clipOffset(ScriptingObjectPtr self,
                                                                               const ScriptingVector2* value)
{
    Self(self).clipOffset = {value->x, value->y};
}

// ---- drawing and measuring

ORVEX_INTERNAL_CALL float OrvexEngine_GUIStyle_Internal_GetLineHeight(void* style)
{
    // Depends on the style alone; no content is converted and no GUI state is needed.
    return GetGUIStyleLineHeight(ScriptStyleAt(style));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_Draw(ScriptingObjectPtr content, const DrawArguments* a)
{
    // Resolving the style on its own line makes a dead address raise before the GUI state is
    // touched or the content converted.
    const GUIStyle& style = ScriptStyleAt(a->style);
    DrawGUIStyle(State(), style, FromScripting(a->position), ScriptContentToNative(content), a->hover != 0,
                 a->active != 0, a->on != 0, a->focus != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_CALL_Internal_Draw2(void* style, const ScriptingRect* rect,
                                                                           ScriptingObjectPtr content,
                                                                           std::int32_t controlID, MonoBoolean on)
{
    // This form takes no hover, active or focus flags. The control ID is passed in their place,
    // and only the on flag comes from the caller.
    const GUIStyle& s = ScriptStyleAt(style);
    DrawGUIStyleWithControlID(State(), s, FromScripting(*rect), ScriptContentToNative(content), controlID, on != 0);
}

// A slider's trough and then its thumb, both with one content: drawn in every repaint by every slider and scrollbar.
ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_CALL_Internal_DrawSliderParts(void* trough, const ScriptingRect* rect,
                                                                                     void* thumb,
                                                                                     const ScriptingRect* thumbRect,
                                                                                     ScriptingObjectPtr content,
                                                                                     std::int32_t controlID)
{
    // Both styles are checked before anything is drawn, so a dead thumb can't leave a trough drawn
    // without it.
    const GUIStyle& t = ScriptStyleAt(trough);
    const GUIStyle& h = ScriptStyleAt(thumb);
    GUIState& state = State();
    // The content is converted once and serves both draws. It is a reference to temporary storage,
    // so no other conversion should come between them.
    const NativeGUIContent& c = ScriptContentToNative(content);
    // The trough goes first so that the thumb lands on top of it. Both are drawn with the same
    // control ID and with the on flag off.
    DrawGUIStyleWithControlID(state, t, FromScripting(*rect), c, controlID, false);
    DrawGUIStyleWithControlID(state, h, FromScripting(*thumbRect), c, controlID, false);
}

ORVEX_INTERNAL_CALL float OrvexEngine_GUIStyle_Internal_GetCursorFlashOffset()
{
    const GUIManager* manager = GetGUIManager();
    // Without a GUI manager the offset is 0, so the call works before one exists.
    return manager != nullptr ? manager->GetLastInputEventTime() : 0.0f;
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* style, const ScriptingRect* rect,
                                                                                ScriptingObjectPtr content,
                                                                                std::int32_t index,
                                                                                const ScriptingColor* color)
{
    // As in the other drawing calls, the style is settled first, then state and content are
    // fetched for the draw.
    const GUIStyle& s = ScriptStyleAt(style);
    DrawGUIStyleCursor(State(), s, FromScripting(*rect), ScriptContentToNative(content), index, FromScripting(*color));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_DrawWithTextSelection(ScriptingObjectPtr content,
                                                                             const DrawWithTextSelectionArguments* a)
{
    const GUIStyle& style = ScriptStyleAt(a->style);
    // Gathers the selection's part of the argument record into one native value. The hover,
    // active, on and focus flags travel separately, as in Internal_Draw.
    GUITextSelection selection;
    // Both ends are passed on exactly as the script gave them; no ordering or clamping is done at
    // this point.
    selection.first = a->first;
    selection.last = a->last;
    selection.cursorColor = FromScripting(a->cursorColor);
    selection.selectionColor = FromScripting(a->selectionColor);
    selection.composition = a->composition != 0;
    DrawGUIStyleWithTextSelection(State(), style, FromScripting(a->position), ScriptContentToNative(content),
                                  a->hover != 0, a->active != 0, a->on != 0, a->focus != 0, selection);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_SetDefaultFont(ScriptingObjectPtr font)
{
    SetGUIDefaultFont(ScriptingObjectToObject(font));
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(
    void* style, const ScriptingRect* rect, ScriptingObjectPtr content, std::int32_t index, ScriptingVector2* out)
{
    const GUIStyle& s = ScriptStyleAt(style);
    // Goes from a string index to a pixel position. GetCursorStringIndex below goes the other way,
    // so the two need the same style, rect and content to agree.
    const Vector2f p = GetGUIStyleCursorPixelPosition(s, FromScripting(*rect), ScriptContentToNative(content), index);
    *out = {p.x, p.y};
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(
    void* style, const ScriptingRect* rect, ScriptingObjectPtr content, const ScriptingVector2* point)
{
    const GUIStyle& s = ScriptStyleAt(style);
    // The rect and the point are handed over together, so both must be in the same coordinate
    // space.
    return GetGUIStyleCursorStringIndex(s, FromScripting(*rect), ScriptContentToNative(content),
                                        Vector2f{point->x, point->y});
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_CalcSize(void* style, ScriptingObjectPtr content,
                                                                ScriptingVector2* out)
{
    // Measures without any width limit from the caller; CalcHeight is the call that takes a width.
    const Vector2f size = CalcGUIStyleSize(ScriptStyleAt(style), ScriptContentToNative(content));
    *out = {size.x, size.y};
}

ORVEX_INTERNAL_CALL float OrvexEngine_GUIStyle_Internal_CalcHeight(void* style, ScriptingObjectPtr content, float width)
{
    // The width is the caller's, which suits wrapping text whose height is known only once its
    // width is chosen.
    return CalcGUIStyleHeight(ScriptStyleAt(style), ScriptContentToNative(content), width);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GUIStyle_Internal_CalcMinMaxWidth(void* style, ScriptingObjectPtr content,
                                                                       float* minWidth, float* maxWidth)
{
    const GUIStyle& s = ScriptStyleAt(style);
    const NativeGUIContent& c = ScriptContentToNative(content);
    // Both results are written straight into the caller's floats through the dereferenced
    // pointers, so neither pointer may be null.
    CalcGUIStyleMinMaxWidth(s, c, *minWidth, *maxWidth);
}

} // namespace Orvex
