#pragma once

#include "engine/gfx/GpuProgram.h"

namespace Orvex
{
// Turns a program text into a GPU program for the current device's
// renderer; null when the text is for another renderer or platform (errors
// go to the output's error list or the console).
GpuProgram* CreateGpuProgramFromText(const char* text, CreateGpuProgramOutput& output);
// The same test without creating anything.
bool IsGpuProgramTextSupported(const char* text);

} // namespace Orvex
