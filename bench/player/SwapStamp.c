// Loaded into the player by the start-up bench (LD_PRELOAD): stamps each
// buffer swap with the monotonic clock on the descriptor the bench names in
// ORVEX_BENCH_SWAP_FD, then swaps as the player asked. Each draw call is
// stamped too, with its start and end ("d START END"): the driver compiles a
// program for the draw state inside the first draw that uses it, so the
// bench can tell that compile from the rest of a frame. Every line ends with
// the calling thread's id: draws on another thread (a context drawing
// ahead) are not the frame's.

#define _GNU_SOURCE
#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long long Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void Tell(const char* line, int length)
{
    const char* fd = getenv("ORVEX_BENCH_SWAP_FD");
    if (fd != NULL && length > 0 && write(atoi(fd), line, (size_t)length) < 0)
    {
        // The bench stopped listening: nothing to tell it.
    }
}

static long Thread(void)
{
    return syscall(SYS_gettid);
}

static void TellDraw(long long start)
{
    char line[96];
    Tell(line, snprintf(line, sizeof(line), "d %lld %lld %ld\n", start, Now(), Thread()));
}

typedef EGLBoolean (*SwapFunction)(EGLDisplay, EGLSurface);

EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static SwapFunction real = NULL;
    if (real == NULL)
        real = (SwapFunction)dlsym(RTLD_NEXT, "eglSwapBuffers");
    const EGLBoolean swapped = real != NULL ? real(display, surface) : EGL_FALSE;
    char line[64];
    Tell(line, snprintf(line, sizeof(line), "%lld %ld\n", Now(), Thread()));
    return swapped;
}

typedef void (*DrawArraysFunction)(GLenum, GLint, GLsizei);
typedef void (*DrawElementsFunction)(GLenum, GLsizei, GLenum, const void*);

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static DrawArraysFunction real = NULL;
    if (real == NULL)
        real = (DrawArraysFunction)dlsym(RTLD_NEXT, "glDrawArrays");
    const long long start = Now();
    if (real != NULL)
        real(mode, first, count);
    TellDraw(start);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static DrawElementsFunction real = NULL;
    if (real == NULL)
        real = (DrawElementsFunction)dlsym(RTLD_NEXT, "glDrawElements");
    const long long start = Now();
    if (real != NULL)
        real(mode, count, type, indices);
    TellDraw(start);
}
