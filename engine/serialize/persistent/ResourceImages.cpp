/*
 * Finds the companion data files beside a serialized file and loads them. FindBeside tries the
 * extensions in turn and passes each file that exists to CreateResourceImage, which reads it whole
 * or, for the streamed kind, keeps only its path. The group owns the images; View lends them out
 * as plain pointers.
 */
#include "engine/serialize/persistent/ResourceImages.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"

namespace Orvex
{
namespace
{
// Indexed by ResourceImageKind, so the order must follow the enum.
constexpr const char* kExtensions[kResourceImageKindCount] = {"resG", "res", "resS"};
}

const char* GetResourceImageExtension(int kind)
{
    return kind >= 0 && kind < kResourceImageKindCount ? kExtensions[kind] : "";
}

void ResourceImageDeleter::operator()(ResourceImage* image) const
{
    // Uses the label the buffer was allocated with. Streamed and empty images have no buffer.
    if (image->data != nullptr)
        FreeWithLabel(image->data, kMemResource);
    delete image;
}

// Never returns null: after a failure the error is logged and an image without data comes back.
ResourceImagePtr CreateResourceImage(const std::string& path, bool streamed)
{
    ResourceImagePtr image(new ResourceImage);
    if (streamed)
    {
        image->path = path;
        return image;
    }
    FileAccessor file;
    if (!file.Open(path, kFileRead, kFileOptionSilent))
    {
        ErrorString("Resource image couldn't be loaded completely");
        return image;
    }
    const long length = QueryFileLength(path);
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxWholeFileBytes)
    {
        file.Close();
        ErrorString("Resource image couldn't be loaded completely");
        return image;
    }
    image->size = static_cast<std::size_t>(length);
    if (image->size > 0)
    {
        image->data = static_cast<std::uint8_t*>(AllocateWithLabel(image->size, kMemResource, 16, "", __LINE__));
        if (file.Read(image->data, image->size) != image->size)
            ErrorString("Resource image couldn't be loaded completely");
    }
    file.Close();
    return image;
}

ResourceImageSet ResourceImageGroup::View() const
{
    ResourceImageSet view{};
    // Absent kinds stay null. The pointers are valid only while the group lives.
    for (int kind = 0; kind < kResourceImageKindCount; ++kind)
        view[kind] = images[kind].get();
    return view;
}

ResourceImageGroup ResourceImageGroup::FindBeside(const std::string& path)
{
    ResourceImageGroup group;
    for (int kind = 0; kind < kResourceImageKindCount; ++kind)
    {
        const std::string candidate = path + "." + kExtensions[kind];
        // Tested first because a missing companion is normal, while CreateResourceImage would log
        // an error for it.
        if (IsFileCreated(candidate))
            group.images[kind] = CreateResourceImage(candidate, kind == kResourceImageStreamed);
    }
    return group;
}

} // namespace Orvex
