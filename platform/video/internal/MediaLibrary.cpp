/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * The first call to LoadMediaFunctions does the work through Load, and later calls get the same
 * table or the same error. The table counts as usable only when every library and every listed
 * function was found.
 */
#include "platform/video/internal/MediaLibrary.h"

extern "C"
{
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswscale/version.h>
}

#include <dlfcn.h>
#include <mutex>

namespace platform
{
namespace
{
// The libraries of the ABI the headers describe.
const char* const kLibraryNames[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};
// These values index both kLibraryNames and the handles, so they must keep the order of the names.
// Their spelling must match the first argument of each ORVEX_MEDIA_FUNCTIONS entry.
enum Library
{
    avutil,
    swscale,
    avcodec,
    avformat,
    kLibraryCount
};

// When ok is false the table may be partly filled, so it is handed out only when ok is true.
struct Loaded
{
    MediaFunctions functions;
    bool ok = false;
    std::string error;
};

Loaded& Load()
{
    static Loaded loaded;
    static std::once_flag once;
    // Threads arriving during the first load wait for it. An early return from the lambda still
    // counts as done, so a failed load is not tried again in this process.
    std::call_once(once,
                   []
                   {
                       // Kept open for the process: decoders may run until its end.
                       void* handles[kLibraryCount] = {};
                       // RTLD_NOW makes unresolved symbols fail here rather than in the middle of
                       // decoding; RTLD_LOCAL keeps the libraries' symbols from resolving
                       // references in libraries loaded later.
                       for (int i = 0; i < kLibraryCount; ++i)
                           if ((handles[i] = dlopen(kLibraryNames[i], RTLD_NOW | RTLD_LOCAL)) == nullptr)
                           {
                               // Reading dlerror also clears it, so its answer is kept and tested
                               // instead of calling it twice.
                               const char* why = dlerror();
                               loaded.error = std::string("cannot load ") + kLibraryNames[i] + ": " +
                                              (why != nullptr ? why : "unknown error");
                               return;
                           }
                       MediaFunctions& f = loaded.functions;
// Expands to one lookup and check per function; its return leaves the lambda, so the first missing
// name ends the load with ok still false. For av_read_frame it searches handles[avformat].
#define ORVEX_MEDIA_FUNCTION_LOOKUP(library, name)                                                                     \
    f.name = reinterpret_cast<decltype(f.name)>(dlsym(handles[library], #name));                                       \
    if (f.name == nullptr)                                                                                             \
    {                                                                                                                  \
        loaded.error = std::string("no ") + #name + " in " + kLibraryNames[library];                                   \
        return;                                                                                                        \
    }
                       ORVEX_MEDIA_FUNCTIONS(ORVEX_MEDIA_FUNCTION_LOOKUP)
#undef ORVEX_MEDIA_FUNCTION_LOOKUP
                       loaded.ok = true;
                   });
    return loaded;
}
} // namespace

const MediaFunctions* LoadMediaFunctions(std::string* error)
{
    Loaded& loaded = Load();
    if (!loaded.ok && error != nullptr)
        *error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace platform
