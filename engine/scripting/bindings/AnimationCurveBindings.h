#pragma once

// What the internal calls of OrvexEngine.AnimationCurve let tests see.

namespace Orvex
{
// Native curves made by managed AnimationCurve constructors and not yet finalised.
int GetLiveScriptCurveCount();

} // namespace Orvex
