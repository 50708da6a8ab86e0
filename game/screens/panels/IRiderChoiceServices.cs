using System.Collections;

// What the rider choice needs of the track world's emblems, the shop's free
// offer, the start-up and the level loading. The screens that open the
// choice may put their own here; by default the game answers
// (GameRiderChoiceServices). Emptied, the choice selects and closes.
public interface IRiderChoiceServices
{
    // Fills the panel's emblem and sprites for the rider shown.
    void ShowEmblem(RiderChoicePanel panel, string riderId);
    void ApplyFreeOffer(RiderChoicePanel panel);
    // Whether the start-up lets the choice go on to the next scene.
    bool StartupAllows { get; }
    IEnumerator LoadNextScene();
    // The popup about a rider the player does not own.
    PopupDescriptor LockedRiderRequest(string riderId);
}
