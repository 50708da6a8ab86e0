// Describes arbitrary bytes as the stored fields of a few classes, as the data
// builder's dump does with the objects of a file it is given. The mesh's and
// the texture's trees bring arrays of structures, typeless data and nested
// fields; seeds are objects of the sample data and objects the engine wrote,
// behind the byte that picks the class. What describes must rewrite to data
// that describes the same, and each value the dump writes must read back.

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/Mesh.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "tools/databuilder/FieldWalker.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
void RegisterWalkedClasses()
{
    RegisterTexturesClasses();
    RegisterClassWithCallbacks<Mesh>();
}

std::vector<TypeTree> Initialize()
{
    Orvex::StartObjectModel({&RegisterCoreClassCallbacks, &RegisterWalkedClasses});
    std::vector<TypeTree> trees;
    // First byte modulo the count: 0 game object, 1 transform, 2 tag manager, 3 mesh, 4 2D texture.
    for (int classID : {int(kGameObjectClassID), int(kTransformClassID), int(kTagManagerClassID), int(Mesh::kClassID),
                        int(Texture2D::kClassID)})
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        trees.emplace_back();
        GenerateTypeTree(*object, trees.back());
        DestroySingleObject(object);
    }
    return trees;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<TypeTree> trees = Initialize();
    if (size == 0)
        return 0;
    const TypeTree& tree = trees[data[0] % trees.size()];
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    FieldList fields;
    std::string error;
    if (DescribeFields(tree, bytes, ReferenceCodec{}, fields, error))
    {
        // What describes must rewrite to data that describes the same (padding bytes are not kept).
        std::vector<std::uint8_t> rewritten;
        ReferenceCodec codec;
        codec.encode = [](const FieldValue& reference, std::int32_t& fileID, std::int32_t& pathID, std::string&)
        {
            fileID = 0;
            pathID = static_cast<std::int32_t>(reference.localID);
            return true;
        };
        FieldList again;
        if (!RewriteFields(tree, bytes, fields, codec, rewritten, error) ||
            !DescribeFields(tree, rewritten, ReferenceCodec{}, again, error) || again.size() != fields.size())
            __builtin_trap();
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            const std::string text = FormatFieldValue(fields[i].second);
            if (again[i].first != fields[i].first || FormatFieldValue(again[i].second) != text)
                __builtin_trap();
            // The dump writes values as a description gives them: each reads back the same.
            std::size_t position = 0;
            FieldValue parsed;
            if (!ParseFieldValue(text, position, parsed, error) || position != text.size() ||
                FormatFieldValue(parsed) != text)
                __builtin_trap();
        }
    }
    return 0;
}

} // namespace Orvex
