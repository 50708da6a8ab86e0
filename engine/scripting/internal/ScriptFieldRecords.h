#pragma once

// Native twins of the engine value types as script fields hold them inline,
// each with the serialized form of its script field: same components in
// the same memory order as the managed struct, so a field's bytes copy
// straight into the record. Matrix4x4 is column-major in memory and written
// row by row.

#include "engine/base/math/AnimationCurve.h"
#include "engine/scripting/ScriptGUIStyleRecord.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>

namespace Orvex
{
// OrvexEngine.Vector2: the record a GUI style's content offset is made of.
using ScriptVector2Record = ScriptGUIVector2Record;

struct ScriptVector3Record // OrvexEngine.Vector3
{
    float x, y, z;
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// OrvexEngine.Vector4 ("Vector4f") and OrvexEngine.Quaternion ("Quaternionf").
template <const char* TypeName>
struct ScriptXYZWRecord
{
    float x, y, z, w;
    static const char* GetTypeString() { return TypeName; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
inline constexpr char kVector4fTypeName[] = "Vector4f";
inline constexpr char kQuaternionfTypeName[] = "Quaternionf";
using ScriptVector4Record = ScriptXYZWRecord<kVector4fTypeName>;
using ScriptQuaternionRecord = ScriptXYZWRecord<kQuaternionfTypeName>;

struct ScriptRectRecord // OrvexEngine.Rect
{
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct ScriptMatrixRecord // OrvexEngine.Matrix4x4: element (row r, column c) at r + 4c
{
    float m[16];
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m[row + 4 * column], kNames[row * 4 + column]);
        }
    }
};

struct ScriptBoundsRecord // OrvexEngine.Bounds
{
    ScriptVector3Record center, extents;
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extents, "m_Extent");
    }
};

struct ScriptColorRecord // OrvexEngine.Color
{
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

struct ScriptColor32Record // OrvexEngine.Color32: r in the lowest byte of the word
{
    std::uint32_t rgba;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba", kMetaInternalField);
    }
};

struct ScriptLayerMaskRecord // OrvexEngine.LayerMask
{
    std::uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits", kMetaBitMask | kMetaInternalField);
    }
};

// The native record behind a managed RectOffset: the one a GUI style's
// offsets are made of.
using ScriptRectOffsetRecord = ScriptGUIRectOffsetRecord;

// The serialized form of a managed AnimationCurve's native curve.
struct ScriptCurveRecord
{
    AnimationCurveFloat curve;
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        curve.Transfer(transfer);
    }
};

} // namespace Orvex
