#include "platform/egl/GlesContext.h"

#include "platform/egl/ShortSchedulingSlice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::egl
{
namespace
{

// One display per process: terminating it would tear down every context
// created on it, so it stays initialised until exit.
struct Display
{
    std::once_flag once;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string failure;
};
Display g_Display;

// The thread that initialises the display ahead of the first context, and
// the context it made for the first Create. Defined after the display so
// that the exit joins it before the display goes.
struct DisplayPreparation
{
    std::once_flag once;
    std::mutex joining;
    std::thread thread;
    GlesContextOptions options;
    std::unique_ptr<GlesContext> context; // made by the thread; read once it was joined
    std::function<void()> drawAhead;
    std::thread drawingAhead; // started by the thread; joined only at the end
    void Finish()
    {
        std::lock_guard<std::mutex> lock(joining);
        if (thread.joinable())
            thread.join();
    }
    void FinishDrawingAhead()
    {
        Finish();
        std::lock_guard<std::mutex> lock(joining);
        if (drawingAhead.joinable())
            drawingAhead.join();
    }
    // The prepared context when it was made with these options; null otherwise,
    // and a context made with others is destroyed.
    std::unique_ptr<GlesContext> Take(const GlesContextOptions& wanted)
    {
        Finish();
        std::lock_guard<std::mutex> lock(joining);
        std::unique_ptr<GlesContext> taken = std::move(context);
        if (taken != nullptr &&
            (wanted.apiVersion != options.apiVersion || wanted.width != options.width ||
             wanted.height != options.height || wanted.depth != options.depth || wanted.stencil != options.stencil))
            taken.reset();
        return taken;
    }
    ~DisplayPreparation()
    {
        FinishDrawingAhead();
        // At exit the driver's own clean-up may have run already: a context
        // nobody took goes with the process.
        (void)context.release();
    }
};
DisplayPreparation g_Preparation;

EGLDisplay SurfacelessDisplay(std::string* error)
{
    std::call_once(g_Display.once,
                   []
                   {
                       auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                           eglGetProcAddress("eglGetPlatformDisplayEXT"));
                       if (getPlatformDisplay == nullptr)
                       {
                           g_Display.failure = "EGL has no eglGetPlatformDisplayEXT";
                           return;
                       }
                       EGLDisplay candidate =
                           getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                       EGLint major = 0, minor = 0;
                       if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor))
                       {
                           g_Display.failure = "the surfaceless EGL platform is not available";
                           return;
                       }
                       g_Display.display = candidate;
                   });
    if (g_Display.display == EGL_NO_DISPLAY && error != nullptr)
        *error = g_Display.failure;
    return g_Display.display;
}

EGLConfig ChooseConfig(EGLDisplay display, EGLint renderableBit, const GlesContextOptions& options)
{
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 renderableBit,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 options.depth ? 24 : 0,
                                 EGL_STENCIL_SIZE,
                                 options.stencil ? 8 : 0,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}

// On the preparing thread, once the display is up. A thread that cannot
// start leaves the driver to compile at the first draws.
using MakeContext = std::unique_ptr<GlesContext> (*)(const GlesContextOptions&, std::string*);
void StartDrawingAhead(MakeContext make)
{
    try
    {
        g_Preparation.drawingAhead = std::thread(
            [make]
            {
                GlesContextOptions options = g_Preparation.options;
                options.width = 16;
                options.height = 16;
                std::unique_ptr<GlesContext> context = make(options, nullptr);
                if (context == nullptr || !context->MakeCurrent())
                    return;
                g_Preparation.drawAhead();
                context.reset();
            });
    }
    catch (const std::system_error&)
    {
    }
}

} // namespace

void PrepareDisplay(const GlesContextOptions* likelyFirstContext, std::function<void()> drawAhead)
{
    std::call_once(g_Preparation.once,
                   [likelyFirstContext, &drawAhead]
                   {
                       const bool makeContext = likelyFirstContext != nullptr;
                       if (makeContext)
                       {
                           g_Preparation.options = *likelyFirstContext;
                           g_Preparation.drawAhead = std::move(drawAhead);
                       }
                       try
                       {
                           // Creating the context and its drawable costs the first
                           // Create a few milliseconds more beside the display's start.
                           g_Preparation.thread = std::thread(
                               [makeContext]
                               {
                                   bool up = false;
                                   {
                                       // The driver's start pins this thread to each processor in
                                       // turn to learn their caches; on a busy machine each move
                                       // waited for the task running there to end its slice, up to
                                       // 4 ms, 10-30 ms in all.
                                       const ScopedShortSchedulingSlice quickMoves;
                                       up = SurfacelessDisplay(nullptr) != EGL_NO_DISPLAY;
                                   }
                                   if (!up || !makeContext)
                                       return;
                                   if (g_Preparation.drawAhead)
                                       StartDrawingAhead(&GlesContext::CreateOnDisplay);
                                   g_Preparation.context = GlesContext::CreateOnDisplay(g_Preparation.options, nullptr);
                               });
                       }
                       catch (const std::system_error&)
                       {
                           // The first context initialises it then.
                       }
                   });
}

void FinishDisplayPreparation()
{
    g_Preparation.FinishDrawingAhead();
}

std::unique_ptr<GlesContext> GlesContext::Create(const GlesContextOptions& options, std::string* error)
{
    // The API is bound per thread: the caller's is bound as when it makes its own.
    if (std::unique_ptr<GlesContext> prepared = g_Preparation.Take(options);
        prepared != nullptr && eglBindAPI(EGL_OPENGL_ES_API))
        return prepared;
    return CreateOnDisplay(options, error);
}

std::unique_ptr<GlesContext> GlesContext::CreateOnDisplay(const GlesContextOptions& options, std::string* error)
{
    auto fail = [error](const char* why)
    {
        if (error != nullptr)
            *error = why;
        return std::unique_ptr<GlesContext>();
    };
    if (options.width <= 0 || options.height <= 0)
        return fail("the drawable size must be positive");
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return fail("EGL cannot bind the OpenGL ES API");

    std::unique_ptr<GlesContext> context(new GlesContext());
    context->m_Display = display;
    for (int version = options.apiVersion >= 3 ? 3 : 2; version >= 2; --version)
    {
        EGLConfig config = ChooseConfig(display, version == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT, options);
        if (config == nullptr)
            continue;
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, version, EGL_NONE};
        EGLContext eglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (eglContext == EGL_NO_CONTEXT)
            continue;
        const EGLint surfaceAttributes[] = {EGL_WIDTH, options.width, EGL_HEIGHT, options.height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE)
        {
            eglDestroyContext(display, eglContext);
            continue;
        }
        context->m_Context = eglContext;
        context->m_Surface = surface;
        context->m_ApiVersion = version;
        context->m_Width = options.width;
        context->m_Height = options.height;
        return context;
    }
    return fail("EGL gave no OpenGL ES context with an off-screen surface");
}

GlesContext::~GlesContext()
{
    if (IsCurrent())
        ReleaseCurrent();
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    if (m_Context != nullptr)
        eglDestroyContext(m_Display, m_Context);
}

bool GlesContext::MakeCurrent()
{
    return eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context) == EGL_TRUE;
}

void GlesContext::ReleaseCurrent()
{
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool GlesContext::IsCurrent() const
{
    return m_Context != nullptr && eglGetCurrentContext() == m_Context;
}

bool GlesContext::Present()
{
    return eglSwapBuffers(m_Display, m_Surface) == EGL_TRUE;
}

void* GetProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace platform::egl
