#pragma once

namespace Orvex
{
// The fixed names of the shader parameters that no material sets (matrices
// of the object being drawn, camera, lights, fog, the fixed-function
// emulation's uniforms) and the built-in texture names, each standing for an
// index into the device's value block. Property-name interning tags these
// names with their table and index.

enum
{
    kBuiltinPerDrawMatrixCount = 15,
    kBuiltinVectorParamCount = 118,
    kBuiltinMatrixParamCount = 15,
    kBuiltinTextureCount = 14,
    kShaderChannelCount = 6,
};

// Indices of the per-draw matrices (slots 0-14 of a program's built-in table).
enum BuiltinPerDrawMatrix
{
    kPerDrawMatrixMVP = 0,
    kPerDrawMatrixMV,
    kPerDrawMatrixObjectToWorld,
    kPerDrawMatrixWorldToObject,
    kPerDrawMatrixTransposeMV,
    kPerDrawMatrixInvTransMV,
    kPerDrawMatrixTexture0,
    kPerDrawMatrixNormal = 14,
};

// Indices of the built-in vector values the device writes itself.
enum BuiltinVectorParam
{
    kBuiltinLightColor0 = 0,
    kBuiltinLightPosition0 = 8,
    kBuiltinSpotDirection0 = 16,
    kBuiltinLightAtten0 = 24,
    kBuiltinLightModelAmbient = 32,
    kBuiltinProjectionParams = 36,
    kBuiltinFFColor = 101,
    kBuiltinTextureEnvColor0 = 102,
    kBuiltinFrontMaterialEmission = 110,
    kBuiltinFrontMaterialAmbient = 111,
    kBuiltinFrontMaterialDiffuse = 112,
    kBuiltinFrontMaterialSpecular = 113,
    kBuiltinFrontMaterialShininess = 114,
    kBuiltinAlphaTestReference = 115,
    kBuiltinFogColor = 116,
    kBuiltinFogParams = 117,
};

enum BuiltinMatrixParam
{
    kBuiltinMatrixView = 0,
    kBuiltinMatrixProjection = 1,
    kBuiltinMatrixViewProjection = 2,
};

// The name tables are built together and freed together; lookups build
// them on first use. Callers serialise building and freeing (the property
// name table does it under its lock).
void BuildBuiltinParamTables();
void FreeBuiltinParamTables();
bool AreBuiltinParamTablesBuilt();

// Look a name (or one of its aliases) up; false when it is not built in.
bool LookupBuiltinVectorParam(const char* name, int& outIndex);
bool LookupBuiltinMatrixParam(const char* name, int& outIndex);
bool LookupBuiltinTexture(const char* name, int& outIndex);
bool LookupPerDrawMatrixParam(const char* name, int& outIndex);
bool IsPerDrawVectorParam(const char* name); // "orvex_Scale"

// Canonical names of indices (never an alias); null when out of range.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTextureName(int index);
const char* GetPerDrawMatrixParamName(int index);

// Shader channel of a vertex-input name ("vertex", "TexCoord1" ...), compared
// without regard to ASCII case; -1 when it names none of the six.
int GetShaderChannelFromName(const char* name);

} // namespace Orvex
