using System;
using OrvexEngine;

// The loader that prepares a race setup's racers.
public interface IAssetSetLoader
{
    // Entry i of the race's racer array, or null.
    GameObject GetRacer(int index);
    // Prepares the assets of the saved selection, then hands the racer
    // requests to SelectionController.SetupRacers.
    void PrepareAssets();
    // The racer prefab of a name in the loaded bundle, or null.
    GameObject GetRacerPrefab(string name);
    // Loads the racer's model; done is called with the racer once it is in place.
    void LoadRacerModel(GameObject racer, RacerLoadRequest request, Action<GameObject> done);
    // The name of the level loaded now.
    string LoadedLevelName { get; }
    // The racer array index of an item id.
    int GetRaceIndex(string itemId);
}
