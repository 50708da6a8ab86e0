// Loaded into the player by the start-up bench (LD_PRELOAD): stamps each
// buffer swap with the monotonic clock on the descriptor the bench names in
// ORVEX_BENCH_SWAP_FD, then swaps as the player asked.

#define _GNU_SOURCE
#include <EGL/egl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef EGLBoolean (*SwapFunction)(EGLDisplay, EGLSurface);

EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static SwapFunction real = NULL;
    if (real == NULL)
        real = (SwapFunction)dlsym(RTLD_NEXT, "eglSwapBuffers");
    const EGLBoolean swapped = real != NULL ? real(display, surface) : EGL_FALSE;
    const char* fd = getenv("ORVEX_BENCH_SWAP_FD");
    if (fd != NULL)
    {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int length = snprintf(line, sizeof(line), "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        if (length > 0 && write(atoi(fd), line, (size_t)length) < 0)
        {
            // The bench stopped listening: nothing to tell it.
        }
    }
    return swapped;
}
