using OrvexEngine;

// What the race run reads of the session: the racers' protection times, the
// coins' look, the race record and the count of race starts; and the
// podium's showing, which holds steering off.
public partial class RaceSession
{
    // After firing, after a pick-up, after the aura, after a broken shield,
    // after a hit, after a counted collectable.
    public float[] protectionSeconds = { 1f, 1f, 1f, 1f, 1f, 1f };
    public bool alternativeCoins;
    // Raised each time the gate releases the racers.
    public int startCounter;
    // The current race record: its mode (8: a staged race) and the stage
    // the finish line has reached in it.
    public static int raceMode;
    public static int stageCounter;

    static readonly System.Func<bool> PodiumShowing = () => PodiumLogic.IsShowing;

    // 0 for a kind without a time.
    public float GetProtectionSeconds(int kind)
    {
        if (protectionSeconds == null || kind < 0 || kind >= protectionSeconds.Length)
            return 0f;
        return protectionSeconds[kind];
    }

    // A slot another owner filled first is left to it.
    void FillFlowSlots()
    {
        if (RaceServices.PodiumShown == null)
            RaceServices.PodiumShown = PodiumShowing;
        EventBus.AddListener(StartGate.RacersReleased, this, p => ++startCounter);
    }

    void EmptyFlowSlots()
    {
        if (ReferenceEquals(RaceServices.PodiumShown, PodiumShowing))
            RaceServices.PodiumShown = null;
    }
}
