#pragma once

// The serialized fields of a script class as a flat list of steps, built
// once per class and transfer kind from the runtime's metadata and kept on
// the class's MonoScriptCache. A transfer then only walks the list. Nested
// classes are flattened in pre-order: a nested or array-of-nested command is
// followed by childCount commands that describe the nested class's fields.
//
//   const ScriptFieldCommandList* list = GetScriptFieldCommands(cache, kScriptFieldKeyWrite);

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct MonoScriptCache;

// Transfer codes of the keys: binary read 1, binary write 3, type tree 6, remap 7.
struct ScriptFieldCommandKey
{
    std::uint8_t code = 0;
    std::uint8_t referencesOnly = 0;
    bool operator==(const ScriptFieldCommandKey&) const = default;
};
constexpr ScriptFieldCommandKey kScriptFieldKeyRead{1, 0};
constexpr ScriptFieldCommandKey kScriptFieldKeyWrite{3, 0};
constexpr ScriptFieldCommandKey kScriptFieldKeyTypeTree{6, 0};
constexpr ScriptFieldCommandKey kScriptFieldKeyRemap{7, 1};

// What a command moves; the running code picks the step for its transfer kind.
enum class ScriptFieldKind : std::uint8_t
{
    None,
    UInt8, // booleans, bytes and enums over a byte
    Int,   // ints and enums over an int
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    Quaternion,
    Matrix4x4,
    Bounds,
    Color,
    Color32,
    LayerMask,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle, // only while the GUI module gives access to its style records
    Reference,
    NestedClass,
    Array,
    CallbackBefore,
    CallbackAfter,
};

struct ScriptFieldCommand
{
    ScriptFieldKind kind = ScriptFieldKind::None;
    MonoClassField* field = nullptr;
    const char* name = nullptr;     // owned by the runtime
    const char* typeName = nullptr; // simple name of the declared type's class
    ScriptingClassPtr fieldClass = nullptr;
    int typeCode = 0;
    int offset = 0; // counts the managed object header
    int metaFlags = 0;
    // Arrays and lists: what one element is.
    ScriptingClassPtr elementClass = nullptr;
    int elementTypeCode = 0;
    const char* elementTypeName = nullptr;
    ScriptFieldKind elementKind = ScriptFieldKind::None;
    bool isList = false;
    // Nested classes and arrays of them: the commands that follow.
    int childCount = 0;
    // Callback commands: the class's own implementation of the interface method.
    MonoMethod* method = nullptr;
};

using ScriptFieldCommandList = std::vector<ScriptFieldCommand>;

// The four lists of one class, in the order read, write, type tree, remap.
struct ScriptFieldCommandCache
{
    static constexpr int kEntryCapacity = 7;
    struct Entry
    {
        ScriptFieldCommandKey key;
        ScriptFieldCommandList commands;
    };
    int count = 0;
    Entry entries[kEntryCapacity];
};

// The list of the key, building and publishing the class's cache on first
// use; null for a null cache or an unknown key. Safe on any thread.
const ScriptFieldCommandList* GetScriptFieldCommands(MonoScriptCache* cache, ScriptFieldCommandKey key);
void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache);

// Appends the commands of klass (and its script base classes) for the key.
void BuildScriptFieldCommands(ScriptingClassPtr klass, ScriptFieldCommandKey key, int depth,
                              ScriptFieldCommandList& out, bool topLevel);

// Meta flags of script fields: every field, and booleans.
constexpr int kScriptFieldMetaFlags = 0x800;
constexpr int kScriptBoolFieldMetaFlags = 0x900;
// Class-typed and array fields stop at this nesting depth.
constexpr int kScriptFieldMaxDepth = 8;

} // namespace Orvex
