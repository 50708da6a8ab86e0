#pragma once

#include <cstdint>

namespace Orvex
{
// A shader, material or built-in property identified by an ID interned once
// from its name, so that property lookups compare integers.
//
// The two top bits of the ID say where it comes from: 00 a name interned at
// run time (its running number), 01 a built-in vector, 10 a built-in matrix,
// 11 a built-in texture (the low 30 bits index that table).
//
// The name table is shared by every thread: the loading thread interns names
// while the main thread looks them up.
struct FastPropertyName
{
    enum : uint32_t
    {
        kTagMask = 0xC0000000u,
        kBuiltinVectorTag = 0x40000000u,
        kBuiltinMatrixTag = 0x80000000u,
        kBuiltinTextureTag = 0xC0000000u,
        kIndexMask = 0x3FFFFFFFu,
    };

    int32_t id = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    int32_t Init(const char* name);
    const char* GetName() const { return GetName(id); }
    bool IsBuiltin() const { return id != -1 && (static_cast<uint32_t>(id) & kTagMask) != 0; }
    bool IsBuiltinVector() const { return id != -1 && (static_cast<uint32_t>(id) & kTagMask) == kBuiltinVectorTag; }
    bool IsBuiltinMatrix() const { return id != -1 && (static_cast<uint32_t>(id) & kTagMask) == kBuiltinMatrixTag; }
    bool IsBuiltinTexture() const { return IsBuiltinTextureID(id); }
    static bool IsBuiltinTextureID(int32_t id)
    {
        return id != -1 && (static_cast<uint32_t>(id) & kTagMask) == kBuiltinTextureTag;
    }
    int BuiltinIndex() const { return static_cast<int>(static_cast<uint32_t>(id) & kIndexMask); }

    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.id == b.id; }
    friend bool operator<(FastPropertyName a, FastPropertyName b) { return a.id < b.id; }

    // "<noninit>" for -1 and for IDs never handed out. The returned text
    // stays valid until Cleanup.
    static const char* GetName(int32_t id);
    // The ID of the interned name whose name hash is `hash`, or -1; when
    // several share it, the last in byte order of their names wins.
    static int32_t FindByNameHash(uint32_t hash);
    // Frees the table; later interning starts a new one, but plain IDs keep
    // counting from where they were.
    static void Cleanup();
};

// CRC-32 of the name's bytes, low 28 bits.
uint32_t ComputePropertyNameHash(const char* name);

} // namespace Orvex
