#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/ParticleServices.h"
#include "engine/gfx/TextureFormatServices.h"

namespace Orvex
{
namespace
{

uint32_t NoTransform(const BatchVertexSource&, uint8_t*, const Matrix4x4f&, uint32_t, uint32_t, uint32_t)
{
    return 0;
}

void NoSpriteTransform(const void*, uint8_t*, const Matrix4x4f&, uint32_t, bool, bool)
{
}

void NoSkinning(SkinMeshInfo&)
{
}

int32_t NoImageSize(int32_t, int32_t, int32_t)
{
    return 0;
}

bool NoDecoder(int32_t, int32_t, int32_t, const uint8_t*, int32_t, int32_t, uint8_t*)
{
    return false;
}

bool NoBlitter(const GfxImageView&, const GfxImageView&)
{
    return false;
}

const GeometryServices kNullGeometry = {
    &NoTransform, &NoSpriteTransform, &DrawBatchInstancesOneByOne, &DrawBatchInstancesOneByOne,
    &NoSkinning,  &NoSkinning};
const ParticleServices kNullParticles = {&DrawBatchInstancesOneByOne};
const TextureFormatServices kNullTextureFormats = {&NoImageSize, &NoDecoder, &NoBlitter};
// A writable copy of the null table, so edits leave kNullGeometry as it was.
GeometryServices g_ModuleGeometry = kNullGeometry;
const GeometryServices* g_Geometry = &g_ModuleGeometry;
const TextureFormatServices* g_TextureFormats = &kNullTextureFormats;
const ParticleServices* g_Particles = &kNullParticles;

} // namespace

// Edits show through GetGeometryServices() only while no other table has been set.
GeometryServices& EditGeometryServices()
{
    return g_ModuleGeometry;
}

const GeometryServices& NullGeometryServices()
{
    return kNullGeometry;
}

void SetGeometryServices(const GeometryServices* services)
{
    // Null goes back to the editable table with its edits, not to the null table as in the two
    // setters below.
    g_Geometry = services != nullptr ? services : &g_ModuleGeometry;
}

const GeometryServices& GetGeometryServices()
{
    return *g_Geometry;
}

void SetParticleServices(const ParticleServices* services)
{
    g_Particles = services != nullptr ? services : &kNullParticles;
}

const ParticleServices& GetParticleServices()
{
    return *g_Particles;
}

void SetTextureFormatServices(const TextureFormatServices* services)
{
    g_TextureFormats = services != nullptr ? services : &kNullTextureFormats;
}

const TextureFormatServices& GetTextureFormatServices()
{
    return *g_TextureFormats;
}

} // namespace Orvex
