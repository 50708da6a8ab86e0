#pragma once

namespace Orvex
{
// The tables generated for this player: its script modules and exported
// functions, and the engine classes in registration order. Each runs once
// per process.

// Before the application starts. Scripts' calls of exported native functions
// by name resolve against the player executable, which the build links to
// export exactly the names the scripts declare.
void RegisterScriptModules();
// Every class the player's modules register, for programs that register
// them without the engine's start (the content builder). The player itself
// registers them through the module starts.
void RegisterAllClasses();

} // namespace Orvex
