#pragma once

#include <functional>
#include <memory>
#include <string>

// An OpenGL ES context with an off-screen drawable, created on Mesa's
// surfaceless EGL platform: real rendering (llvmpipe) with no GPU and no
// display. The headless player and the tests draw through it.
namespace platform::egl
{

struct GlesContextOptions
{
    int apiVersion = 3; // 3 tries ES 3.0 first and falls back to 2.0; 2 asks for 2.0 only
    int width = 64;
    int height = 64;
    bool depth = true;
    bool stencil = true;
};

class GlesContext
{
public:
    // Null (with the reason in `error`) when EGL cannot give a context.
    static std::unique_ptr<GlesContext> Create(const GlesContextOptions& options, std::string* error = nullptr);
    ~GlesContext();

    GlesContext(const GlesContext&) = delete;
    GlesContext& operator=(const GlesContext&) = delete;

    // The API version the context was created for (2 or 3). Drivers may
    // report a newer version string; callers go by this number.
    int ApiVersion() const { return m_ApiVersion; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    bool MakeCurrent();
    void ReleaseCurrent();
    bool IsCurrent() const;
    bool Present();

private:
    GlesContext() = default;
    static std::unique_ptr<GlesContext> CreateOnDisplay(const GlesContextOptions& options, std::string* error);
    // Makes the first context ahead.
    friend void PrepareDisplay(const GlesContextOptions* likelyFirstContext, std::function<void()> drawAhead);

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    int m_ApiVersion = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// Starts the display's initialisation (loading and starting the driver, most
// of a first context's cost) on a thread of its own and returns at once; the
// first context waits for it to end. Given the options the first context is
// likely to ask for, the thread then makes that context as well: the first
// Create asking for the same takes it, one asking for other options drops it
// and makes its own. Later calls do nothing.
// With drawAhead and the likely options, once the display is up a further
// thread makes a context of its own with those options (a small drawable),
// runs drawAhead with it current and destroys it: draws made there fill
// the driver's shader cache before the first context draws. The first
// context does not wait for it.
void PrepareDisplay(const GlesContextOptions* likelyFirstContext = nullptr, std::function<void()> drawAhead = {});
// Waits for a PrepareDisplay in progress, its drawing ahead too. Called
// before the process exits: the driver's libraries' exit handlers must not
// run while it starts.
void FinishDisplayPreparation();

// Address of an OpenGL ES function, core or extension; null when unknown.
void* GetProcAddress(const char* name);

} // namespace platform::egl
