/*
 * Swaps the GL dispatch table for generated functions that write each call down as text and
 * forward it to the table that was there before. The constructor installs them and the destructor
 * puts the old table back.
 */
#include "tests/support/gfx/GlCallRecorder.h"

#include <algorithm>
#include <cstdio>

namespace Orvex
{
namespace
{

// The GL entry points are plain functions without a context argument, so they reach the recorder
// and the real table through these globals.
GlCallRecorder* g_Recorder = nullptr;
GlDispatch g_Forward;

// Turns (a, b) into ", a, b" and () into nothing, so a call without arguments leaves no stray
// comma.
#define ORVEX_PREPEND_COMMA(...) __VA_OPT__(, ) __VA_ARGS__

struct RecordingThunks
{
#define ORVEX_GL_RECORDING_THUNK(ret, name, params, args)                                                              \
    static ret GL_APIENTRY name params                                                                                 \
    {                                                                                                                  \
        g_Recorder->Record(GlCallRecorder::Format(#name ORVEX_PREPEND_COMMA args));                                    \
        return g_Forward.name args;                                                                                    \
    }
    ORVEX_GL_FUNCTIONS(ORVEX_GL_RECORDING_THUNK)
#undef ORVEX_GL_RECORDING_THUNK
};

GlDispatch MakeRecordingDispatch()
{
    GlDispatch dispatch;
#define ORVEX_GL_RECORDING_ENTRY(ret, name, params, args) dispatch.name = &RecordingThunks::name;
    ORVEX_GL_FUNCTIONS(ORVEX_GL_RECORDING_ENTRY)
#undef ORVEX_GL_RECORDING_ENTRY
    return dispatch;
}

} // namespace

GlCallRecorder::GlCallRecorder() : m_Forward(gl())
{
    // Both globals are set before the new table goes in, since its functions use them at once.
    g_Forward = m_Forward;
    g_Recorder = this;
    SetGlDispatch(MakeRecordingDispatch());
}

GlCallRecorder::~GlCallRecorder()
{
    SetGlDispatch(m_Forward);
    g_Recorder = nullptr;
}

size_t GlCallRecorder::CountOf(std::string_view name) const
{
    // The name must be followed by "(", so counting glUniform1f leaves out glUniform1fv. The size
    // check comes first to keep the index in range.
    return static_cast<size_t>(std::count_if(
        m_Calls.begin(), m_Calls.end(),
        [name](const std::string& call)
        { return call.size() > name.size() && call.compare(0, name.size(), name) == 0 && call[name.size()] == '('; }));
}

bool GlCallRecorder::Contains(const std::string& call) const
{
    return std::find(m_Calls.begin(), m_Calls.end(), call) != m_Calls.end();
}

std::string GlCallRecorder::FormatFloat(double value)
{
    char buffer[32];
    // %g drops trailing zeros: 1.0 is recorded as "1" and 0.5 as "0.5".
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

} // namespace Orvex
