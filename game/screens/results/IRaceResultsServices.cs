using System.Collections;

// What the results screen needs of the race that ended, the rider screens,
// the level loading and the backend. By default the race that ended answers
// (RaceResultsRaceServices); tests put a stand-in here. Emptied, the screen
// reveals empty rows and its buttons only close it.
public interface IRaceResultsServices
{
    // The race was one of the online mode (one continue button, no retry).
    bool OnlineMode { get; }
    int RaceScore { get; }
    // The player's best score before this race.
    int StoredBest { get; }
    // The races the player has run.
    int RaceCount { get; }
    int Position { get; }
    // The racers the race was run with, the player among them.
    int FieldSize { get; }
    int Coins { get; }
    // The coins the race granted; doubled by the rewarded video.
    int CoinReward { get; set; }
    // The two bonus values, fractions shown as whole percents.
    float FirstBonus { get; }
    float SecondBonus { get; }
    int ObjectiveCount { get; }
    // The kind of the current content definition; -1 without one.
    int ContentKind { get; }
    string ModeName { get; }
    int RaceKind { get; }
    // The identifier of this result for the backend; null without the backend.
    string ScoreIdentifier { get; }
    // An offer currently running under this id.
    bool HasActiveOffer(string offerId);
    // Reloads the race level (the asset loader's load kind 1).
    void Reload();
    void SubmitScore();
    // The reward popups of the content definition (kinds 0-3), awaited.
    IEnumerator RevealContentReward();
    // The daily-reward and mission popups when due, each awaited.
    IEnumerator RevealExtras();
    // Loads the tileset data of the selection and shows its popup.
    IEnumerator PrepareSelection();
    // Loadout check, starter variants, tutorial stage and the next scene.
    void ContinueToNextScene();
    // Stores the best score and shows the record popup, posting the score.
    IEnumerator ShowRecord(int score);
}
