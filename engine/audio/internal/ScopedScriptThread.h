#pragma once

// Attaches a kit thread to the script runtime for the length of one script
// call and detaches it after; a thread that is already attached (the main
// thread) is left as it is. Not usable when the attachment table is full.

#include "engine/scripting/ScriptingRuntime.h"

namespace Orvex
{
class ScopedScriptThread
{
public:
    explicit ScopedScriptThread(MonoDomain* domain)
    {
        if (IsCurrentThreadAttachedToScriptRuntime())
            m_Usable = true;
        else if (domain != nullptr && AttachCurrentThreadToScriptRuntime(domain) != nullptr)
            m_Usable = m_Attached = true;
    }
    ~ScopedScriptThread()
    {
        if (m_Attached)
            DetachCurrentThreadFromScriptRuntime();
    }
    ScopedScriptThread(const ScopedScriptThread&) = delete;
    ScopedScriptThread& operator=(const ScopedScriptThread&) = delete;

    bool Usable() const { return m_Usable; }

private:
    bool m_Attached = false;
    bool m_Usable = false;
};

} // namespace Orvex
