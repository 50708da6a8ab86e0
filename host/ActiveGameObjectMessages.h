#pragma once

// Sends an engine message ("OnApplicationFocus", "OnApplicationPause",
// "OnApplicationQuit") to every game object whose hierarchy is active.
void SendMessageToActiveGameObjects(const char* message, const bool* argument);
// Lets the frame loop's pause, focus and quit sequences reach the scene.
void InstallActiveGameObjectMessages();
