#include "engine/shaders/procedural/objects/ProceduralObjectsModule.h"

#include "engine/shaders/procedural/ProceduralMaterialManager.h"
#include "engine/shaders/procedural/objects/ProceduralTexture.h"

namespace Orvex
{
namespace
{
void UploadFinishedImage(const void* texture, const GeneratedImage& image)
{
    // The texture fills in a mip count of 0; the queue frees the pixels afterwards.
    GeneratedImage copy = image;
    static_cast<ProceduralTexture*>(const_cast<void*>(texture))->UploadGeneratedImage(copy);
}
} // namespace

void StartProceduralObjectsModule()
{
    SetProceduralImageUploader(&UploadFinishedImage);
}

void ShutdownProceduralObjectsModule()
{
    SetProceduralImageUploader(nullptr);
}

} // namespace Orvex
