#pragma once

// Procedural materials, textures and packages made from code for tests, all
// destroyed when the fixture ends.

#include "engine/shaders/procedural/objects/ProceduralMaterial.h"
#include "engine/shaders/procedural/objects/ProceduralTexture.h"
#include "engine/shaders/procedural/objects/SubstanceArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::procedural_test
{
class ProceduralObjectsTest : public testing::Test
{
protected:
    void TearDown() override;

    SubstanceArchive* NewPackage();
    // An output with package identifier `packageID`.
    ProceduralTexture* NewTexture(uint32_t packageID, int format = 1);
    // Not broken, resolved against its package and textures.
    ProceduralMaterial* NewMaterial(SubstanceArchive* package, const std::vector<ProceduralTexture*>& textures,
                                    const std::string& prototype = "graph");
    static SubstanceInput MakeInput(const std::string& name, int internalType, uint32_t identifier = 0);

    std::vector<Object*> m_Objects;
};

} // namespace Orvex::procedural_test
