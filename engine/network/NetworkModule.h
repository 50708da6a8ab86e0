#pragma once

// Entry of the network module: creates the process's network manager and
// fills the player loop's network update and quit hooks; the shutdown
// withdraws them and destroys the manager, closing its connections.

namespace Orvex
{
class NetworkManager;
class NetworkPrefabs;

void StartNetworkModule();
void ShutdownNetworkModule();

// The address a server started from scripts listens on: every interface
// unless set (test hosts keep it on the loopback).
void SetScriptServerBindHost(const char* host);
const char* GetScriptServerBindHost();

// The manager, or null before the start and after the shutdown.
NetworkManager* GetNetworkManagerIfExists();
// The prefab map of network instantiation, or null as the manager.
NetworkPrefabs* GetNetworkPrefabsIfExists();

} // namespace Orvex
