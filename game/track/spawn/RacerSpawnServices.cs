using System;
using System.Collections;
using OrvexEngine;

// What the racer spawner asks of the level assets and the race session.
// The owners fill the slots; an empty slot is skipped (no prefab slot means
// no character bundle is loaded).
public static class RacerSpawnServices
{
    // The racer prefab of the primary loaded character bundle, or of the
    // alternate one when the flag is set; none when not loaded.
    public static Func<bool, GameObject> RacerPrefab;

    // The appearance request's loading routine for a racer and its record.
    public static Func<GameObject, CharacterRecord, IEnumerator> AppearanceRoutine;

    // The racer controller configured with the record and the extra value,
    // keeping the record's identifier and attached to its racer.
    public static Action<GameObject, CharacterRecord, int> ConfigureController;

    // The race session's racer table: the racer in the slot its tag names.
    public static Action<string, GameObject> RegisterRacer;

    // The race session's current player racer, and the notice that lets the
    // session cache its components.
    public static GameObject PlayerRacer;
    public static Action<GameObject> PlayerRacerMade;

    public static void Reset()
    {
        RacerPrefab = null;
        AppearanceRoutine = null;
        ConfigureController = null;
        RegisterRacer = null;
        PlayerRacer = null;
        PlayerRacerMade = null;
    }
}
