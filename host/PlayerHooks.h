#pragma once

// Puts the modules of this player into their places in the frame.
void InstallPlayerLoopHooks();
