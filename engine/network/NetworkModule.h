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

// The manager: the loaded one once it is awake, else the module's own; null
// before the start and after the shutdown.
NetworkManager* GetNetworkManagerIfExists();
// A loaded manager takes over from the module's own: it gets the script
// notices and RPCs, and its saved prefabs fill the prefab map. Nothing
// happens while the module is not started (the data builder).
void AdoptLoadedNetworkManager(NetworkManager& manager);
// Called by a dying manager: the module stops handing it out.
void ForgetNetworkManager(NetworkManager& manager);
// The prefab map of network instantiation, or null as the manager.
NetworkPrefabs* GetNetworkPrefabsIfExists();

} // namespace Orvex
