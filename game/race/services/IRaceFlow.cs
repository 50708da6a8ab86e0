using System.Collections.Generic;
using OrvexEngine;

// What the start gate, the finish line, the podium and the charge meters ask
// of the asset loader and the race session: the race-running flag, the two
// race ends, the racers' placement and progress, and the current race record.
public interface IRaceFlow
{
    bool RaceRunning { get; }
    void SetRaceRunning(bool running);
    // The race ends with the player first.
    void EndRaceFirst();
    // The race ends with the player's place and the racers that crossed the
    // line before it, followed by the player.
    void EndRacePlaced(int place, List<GameObject> passed);
    // Moves the race's racers to the gate on the track piece holding it.
    void PlaceRacersAt(Transform gate, Transform piece);
    // The race starts from the special grid (no lane centring).
    bool IsSpecialRace { get; }
    // A racer's track progress; only its order matters.
    float GetRaceProgress(GameObject racer);
    // The loader's current difficulty index.
    int DifficultyIndex { get; }
    // The current race record's mode and stage counter.
    int RaceMode { get; }
    int StageCounter { get; set; }
    // Counts up from 0 once the racers are under way.
    int StartCounter { get; }
    // Seconds of a racer's protection of each kind: after firing, after a
    // pick-up, after the aura, after a broken shield, after a hit, after a
    // counted collectable.
    float ProtectionSeconds(int kind);
    // The race asks for the alternative look of coins.
    bool AlternativeCoins { get; }
    // Takes over a racer that was knocked out.
    void OnRacerKnockedOut(GameObject racer);
}

