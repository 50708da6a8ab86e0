/*
 * Checks what procedural textures send to the texture device: the placeholder, baked data and
 * generated images, plus their saved form and the upload queue. The fixture installs hooks that
 * record each upload in globals instead of reaching a real device. Since creating a texture
 * already uploads its placeholder, tests that count later uploads clear the record first.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/shaders/procedural/objects/ProceduralObjectsModule.h"
#include "engine/shaders/procedural/objects/tests/ProceduralTestSupport.h"
#include "engine/textures/TextureDevice.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::procedural_test;

namespace
{
// Globals because the hooks are plain functions with no fixture to reach. They outlive a test, so
// SetUp resets them.
std::vector<TextureUpload2D> g_Uploads;
std::vector<std::vector<uint8_t>> g_UploadedBytes;
int g_Deletes = 0;

void RecordUpload(const TextureUpload2D& upload)
{
    g_Uploads.push_back(upload);
    // The bytes are copied during the call, because the texture may drop its data right after the
    // upload, as it does with baked data.
    g_UploadedBytes.emplace_back(upload.data, upload.data + upload.dataSize);
}

void RecordDelete(TextureID)
{
    ++g_Deletes;
}

class ProceduralTextureTest : public ProceduralObjectsTest
{
protected:
    void SetUp() override
    {
        g_Uploads.clear();
        g_UploadedBytes.clear();
        g_Deletes = 0;
        m_Hooks.uploadTexture2D = &RecordUpload;
        m_Hooks.deleteTexture = &RecordDelete;
        // Must come before the first NewTexture, whose placeholder upload would otherwise go
        // unrecorded.
        SetTextureDeviceHooks(&m_Hooks);
    }
    void TearDown() override
    {
        // Textures are destroyed while the hooks are still installed. The hooks are then removed
        // before m_Hooks, which the device was given by address, goes away with the fixture.
        ProceduralObjectsTest::TearDown();
        SetTextureDeviceHooks(nullptr);
    }
    TextureDeviceHooks m_Hooks;
};

TEST_F(ProceduralTextureTest, ANewTextureShowsTheOnePixelPlaceholderOnce)
{
    ProceduralTexture* texture = NewTexture(1);
    ASSERT_EQ(g_Uploads.size(), 1u);
    EXPECT_EQ(g_Uploads[0].width, 1);
    EXPECT_EQ(g_Uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(g_Uploads[0].uploadFlags, uint32_t(kUploadTextureCreateStorage));
    EXPECT_EQ(g_UploadedBytes[0], (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(texture->m_Content, kProceduralContentPlaceholder);
    // The texture already shows the placeholder, so waking it again uploads nothing.
    texture->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_EQ(g_Uploads.size(), 1u);
}

TEST_F(ProceduralTextureTest, BakedDataIsUploadedAndThenDropped)
{
    ProceduralTexture* texture = NewTexture(1);
    g_Uploads.clear();
    // Creation left the texture in the placeholder state; this puts it back to having no content
    // before the baked data is loaded.
    texture->m_Content = kProceduralContentNone;
    // Four pixels of four bytes, the 16 bytes expected in the upload.
    texture->m_BakedData.assign(2 * 2 * 4, 0x7F);
    texture->m_BakedParameters = {2, 2, 1, kTexFormatRGBA32};
    texture->AwakeAfterLoad(kAwakeFromFile);
    ASSERT_EQ(g_Uploads.size(), 1u);
    EXPECT_EQ(g_Uploads[0].width, 2);
    EXPECT_EQ(g_Uploads[0].dataSize, 16);
    EXPECT_EQ(texture->m_Content, kProceduralContentBaked);
    EXPECT_TRUE(texture->m_BakedData.empty());
    EXPECT_EQ(texture->GetDataWidth(), 2);
}

TEST_F(ProceduralTextureTest, GeneratedImagesReuseStorageUntilTheSizeChanges)
{
    ProceduralTexture* texture = NewTexture(1, 1);
    g_Uploads.clear();
    // The first level takes 256 * 128 * 4 = 131072 bytes and a whole mip chain less than 4/3 of
    // that, so twice the first level is enough.
    std::vector<uint8_t> pixels(256 * 128 * 4 * 2, 0);
    // A mip count of 0 asks for the full chain: halving 256 down to 1 gives 9 levels.
    GeneratedImage image{pixels.data(), 256, 128, 0};
    texture->UploadGeneratedImage(image);
    ASSERT_EQ(g_Uploads.size(), 1u);
    EXPECT_EQ(g_Uploads[0].mipCount, 9);
    EXPECT_EQ(g_Uploads[0].uploadFlags, uint32_t(kUploadTextureCreateStorage));
    EXPECT_EQ(texture->m_Content, kProceduralContentGenerated);

    // Names the 9 levels outright. Size and level count equal those of the existing storage, so no
    // new storage is asked for.
    GeneratedImage same{pixels.data(), 256, 128, 9};
    texture->UploadGeneratedImage(same);
    EXPECT_EQ(g_Uploads.back().uploadFlags, 0u);

    GeneratedImage smaller{pixels.data(), 64, 64, 1};
    texture->UploadGeneratedImage(smaller);
    EXPECT_EQ(g_Uploads.back().uploadFlags, uint32_t(kUploadTextureCreateStorage));
    EXPECT_EQ(g_Uploads.back().skipMipLevels, 0); // one level: nothing to skip
}

TEST_F(ProceduralTextureTest, FormatsAboveThreeReadAsZero)
{
    ProceduralTexture* source = NewTexture(1);
    // Written straight into the field, so the value is out of range when saved and becomes 0 on
    // reading.
    source->m_Format = 7;
    // Both halves are set, to different values, so losing or swapping either one would show.
    source->m_SubstanceTextureUID = 0x0000000500000009ull;
    source->m_AlphaSourceIsGrayscale = false;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    ProceduralTexture* copy = NewTexture(2);
    ReadObjectFromVector(*copy, bytes);
    // The texture format is derived from the format just read; 0 gives 33.
    copy->UpdateTextureFormat();
    EXPECT_EQ(copy->m_Format, 0);
    EXPECT_EQ(copy->m_TextureFormat, 33);
    EXPECT_EQ(copy->m_SubstanceTextureUID, 0x0000000500000009ull);
    EXPECT_FALSE(copy->m_AlphaSourceIsGrayscale);
}

TEST_F(ProceduralTextureTest, TheQueueUploadsFortyOneResultsPerStep)
{
    StartProceduralObjectsModule();
    ProceduralMaterialManager& manager = CreateProceduralMaterialManager();
    ProceduralTexture* texture = NewTexture(1, 1);
    ProceduralMaterial* material = NewMaterial(NewPackage(), {texture});
    auto* linked = new LinkedSubstanceData;
    linked->engineHandle = linked; // any handle: the material counts as linked
    material->TakeLinkedData(linked);
    // Drops the placeholder upload, so the counts below hold generated images only.
    g_Uploads.clear();
    for (int i = 0; i < 50; ++i)
    {
        // Each pass queues, takes and finishes one record, which leaves 50 results waiting for the
        // main thread.
        manager.QueueGeneration(*material);
        ProceduralQueueRecord* record = manager.TakeGenerationRecord();
        ASSERT_NE(record, nullptr);
        // One 4 by 4 level of four bytes a pixel. The buffer goes with the record and is not freed
        // here.
        record->images[texture] = GeneratedImage{new uint8_t[4 * 4 * 4](), 4, 4, 1};
        manager.FinishCurrentRecord();
    }
    // The first step uploads 41 of the 50 results and the second the remaining 9.
    UpdateProceduralMaterialsMainThread(false);
    EXPECT_EQ(g_Uploads.size(), 41u);
    UpdateProceduralMaterialsMainThread(false);
    EXPECT_EQ(g_Uploads.size(), 50u);
    EXPECT_EQ(texture->m_Content, kProceduralContentGenerated);
    // The handle only points back at the linked data, so it is cleared before cleanup could treat
    // it as a real engine handle.
    linked->engineHandle = nullptr;
    manager.RemoveMaterial(*material);
    DestroyProceduralMaterialManager();
    ShutdownProceduralObjectsModule();
}

} // namespace
