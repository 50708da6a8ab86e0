#pragma once

// The serialized form of a GUIStyle held by a script field, and the access
// to the native style record behind a managed GUIStyle. The record lives in
// the GUI module, which fills the access at its start; without it GUIStyle
// fields are not serialized.

#include "engine/core/object/PPtr.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>
#include <string>

namespace Orvex
{
// An object reference by instance ID, named in type trees as the class it must hold.
template <const char* TypeName>
struct ScriptNamedReference
{
    int instanceID = 0;
    static const char* GetTypeString() { return TypeName; }
    static constexpr bool kMayContainReferences = true;
    int GetInstanceID() const { return instanceID; }
    void SetUnresolvedInstanceID(int id) { instanceID = id; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferReference(*this, transfer);
    }
};
inline constexpr char kScriptTexture2DReferenceName[] = "PPtr<Texture2D>";
inline constexpr char kScriptFontReferenceName[] = "PPtr<Font>";

struct ScriptGUIColorRecord
{
    float r = 0, g = 0, b = 0, a = 1;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

struct ScriptGUIStyleStateRecord
{
    ScriptNamedReference<kScriptTexture2DReferenceName> background;
    ScriptGUIColorRecord textColor;
    static const char* GetTypeString() { return "GUIStyleState"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(background, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};

struct ScriptGUIRectOffsetRecord
{
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
    static const char* GetTypeString() { return "RectOffset"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};

struct ScriptGUIVector2Record
{
    float x = 0, y = 0;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// Defaults are the native style's; the GUI module copies its own in.
struct ScriptGUIStyleRecord
{
    static constexpr int kStateCount = 8;
    static constexpr int kOffsetCount = 4;

    std::string name;
    ScriptGUIStyleStateRecord states[kStateCount];
    ScriptGUIRectOffsetRecord offsets[kOffsetCount]; // border, margin, padding, overflow
    ScriptNamedReference<kScriptFontReferenceName> font;
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;
    std::int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = true;
    std::int32_t textClipping = 0;
    std::int32_t imagePosition = 0;
    ScriptGUIVector2Record contentOffset;
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;

    static const char* GetTypeString() { return "GUIStyle"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                             "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
        static const char* const kOffsetNames[kOffsetCount] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
        transfer.Transfer(name, "m_Name");
        transfer.Align();
        for (int i = 0; i < kStateCount; ++i)
            transfer.Transfer(states[i], kStateNames[i]);
        for (int i = 0; i < kOffsetCount; ++i)
            transfer.Transfer(offsets[i], kOffsetNames[i]);
        transfer.Transfer(font, "m_Font");
        transfer.Transfer(fontSize, "m_FontSize");
        transfer.Transfer(fontStyle, "m_FontStyle");
        transfer.Transfer(alignment, "m_Alignment");
        transfer.Transfer(wordWrap, "m_WordWrap");
        transfer.Transfer(richText, "m_RichText");
        transfer.Align();
        transfer.Transfer(textClipping, "m_TextClipping");
        transfer.Transfer(imagePosition, "m_ImagePosition");
        transfer.Transfer(contentOffset, "m_ContentOffset");
        transfer.Transfer(fixedWidth, "m_FixedWidth");
        transfer.Transfer(fixedHeight, "m_FixedHeight");
        transfer.Transfer(stretchWidth, "m_StretchWidth");
        transfer.Transfer(stretchHeight, "m_StretchHeight");
        transfer.Align();
    }
};

// What the script-field transfers need of the native style record.
struct ScriptGUIStyleAccess
{
    void (*copyOut)(const void* native, ScriptGUIStyleRecord& record) = nullptr;
    void (*copyIn)(const ScriptGUIStyleRecord& record, void* native) = nullptr;
    // A default record for a managed style that has none (freed by the style's own clean-up).
    void* (*newNative)() = nullptr;
};
ScriptGUIStyleAccess& GetScriptGUIStyleAccess();

} // namespace Orvex
