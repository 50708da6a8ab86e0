#pragma once

// The native records behind the managed Gradient and RectOffset made by
// script constructors: made by their Init call, freed by their finalizer's
// Cleanup (memory only; the finalizer thread touches nothing else).

namespace Orvex
{
// Records made by Init and not yet freed.
int GetLiveScriptWrapperRecordCount();

} // namespace Orvex
