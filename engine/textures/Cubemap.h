#pragma once

// The cube map: a Texture2D whose data holds six square power-of-two faces,
// face after face with their mip chains, uploaded as one cube texture. It
// keeps references to the 2D textures it was built from.

#include "engine/core/object/PPtr.h"
#include "engine/textures/Texture2D.h"

#include <vector>

namespace Orvex
{
class Cubemap : public Texture2D
{
    ORVEX_OBJECT_CLASS(Cubemap, Texture2D, kCubemapClassID)
public:
    Cubemap(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    int GetDimension() const override { return kTexDimCube; }
    bool InitTexture(int width, int height, int format, int flags = 0, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void UploadTexture(bool force) override;
    void RebuildMipMap() override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

} // namespace Orvex
