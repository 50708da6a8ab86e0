#pragma once

// The companion data files of a serialized file ("<file>.resG", ".res", ".resS").

#include "engine/transfer/ReadCursor.h"

#include <memory>
#include <string>

namespace Orvex
{
enum ResourceImageKind : int
{
    kResourceImageGPU = 0,      // "resG": read whole at open
    kResourceImage = 1,         // "res": read whole at open
    kResourceImageStreamed = 2, // "resS": only the path is kept
};

// The extension of each kind, in the order they are looked for.
const char* GetResourceImageExtension(int kind);

struct ResourceImageDeleter
{
    void operator()(ResourceImage* image) const;
};
using ResourceImagePtr = std::unique_ptr<ResourceImage, ResourceImageDeleter>;

// Loads the companion file at path: the whole file, or only its name when streamed.
ResourceImagePtr CreateResourceImage(const std::string& path, bool streamed);

// The images of one file, owned with the file's record.
struct ResourceImageGroup
{
    ResourceImagePtr images[kResourceImageKindCount];

    ResourceImageSet View() const;
    // Looks for "<path>.resG", "<path>.res" and "<path>.resS" beside a serialized file.
    static ResourceImageGroup FindBeside(const std::string& path);
};

} // namespace Orvex
