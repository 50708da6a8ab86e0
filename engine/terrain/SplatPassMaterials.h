#pragma once

// The materials one terrain draws with: one per group of four texture layers
// (the first-pass shader blends layers 0-3 by the first alpha texture, each
// add pass the next four), and a base-map material for distant patches.
// Built lazily, from a template material when the user gives one.

#include "engine/core/object/PPtr.h"

namespace Orvex
{
class Material;
class Shader;
class TerrainData;

constexpr int kMaxSplatPassMaterials = 32;

class SplatPassMaterials
{
public:
    explicit SplatPassMaterials(PPtr<TerrainData> data) : m_TerrainData(data) {}
    ~SplatPassMaterials() { ReleaseAll(); }
    SplatPassMaterials(const SplatPassMaterials&) = delete;
    SplatPassMaterials& operator=(const SplatPassMaterials&) = delete;

    void ReleaseAll();
    Material* BaseMapMaterial(Material* templateMaterial);
    // The pass materials and (in count) how many of them to draw.
    Material** PassMaterials(Material* templateMaterial, int& count);

private:
    void ResolveShaders(Material* templateMaterial);
    void BindSplatLayer(Material& material, int channel, int layer, bool withNormals);

    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_PassMaterials[kMaxSplatPassMaterials] = {};
    Material* m_BaseMapMaterial = nullptr;
    Material* m_Template = nullptr;
};

// The shader registered under the name, or null.
Shader* FindTerrainShader(const char* name);

} // namespace Orvex
