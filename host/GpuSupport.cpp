#include "host/GpuSupport.h"

#include "engine/gfx/GraphicsCaps.h"

bool QueryGLExtension(const char* name) { return HasGLExtension(name); }

std::string CheckGPUSupport() { return {}; }
