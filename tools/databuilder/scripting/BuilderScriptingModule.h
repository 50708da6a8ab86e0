#pragma once

// The data builder's scripting part: lets a builder program start the script
// runtime, so script components are built with the fields of their scripts.

namespace Orvex
{
// Fills the builder's BuilderScriptHooks.
void StartBuilderScriptingModule();
// Withdraws them; runs after the builder's objects are gone.
void ShutdownBuilderScriptingModule();

} // namespace Orvex
