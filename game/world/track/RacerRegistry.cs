using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race's racer slots: waits until every racer's models are in place and
// hands a computer racer its driver over a few frames. On a track, the racers
// its bundle makes fill the slots.
public sealed class RacerRegistry : BaseBehaviour
{
    // Racer slots in use this race.
    public static int RacerCount;
    // Components a computer racer sheds when its driver takes over; none unless a scene names them.
    public static readonly List<System.Type> RemovedOnSetup = new List<System.Type>();

    public readonly List<GameObject> racerSlots = new List<GameObject>();
    // Continues the race set-up once all racers are ready.
    public System.Action RacersReady;

    public static ILaneFollower GetFollower(GameObject racer)
    {
        return RaceServices.FindFollower(racer);
    }

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(RaceTrackBundle.RacersMadeEvent, this, OnRacersMade);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // Payload: [player's racer, list of computer racers].
    void OnRacersMade(EventPayload payload)
    {
        racerSlots.Clear();
        if (payload.Is<GameObject>(0) && payload.Get<GameObject>(0) != null)
            racerSlots.Add(payload.Get<GameObject>(0));
        List<GameObject> computers = payload.Is<List<GameObject>>(1) ? payload.Get<List<GameObject>>(1) : null;
        if (computers != null)
            foreach (GameObject computer in computers)
                if (computer != null)
                    racerSlots.Add(computer);
        RacerCount = racerSlots.Count;
        if (computers != null)
            foreach (GameObject computer in computers)
                if (computer != null)
                    StartCoroutine(CreateSetupRacer(computer));
        StartCoroutine(CreateWaitForRacersReady());
    }

    public void OnRacersReady()
    {
        Debug.Log("RacerRegistry: " + RacerCount + " racers are ready");
        if (RacersReady != null)
            RacersReady();
    }

    public IEnumerator CreateWaitForRacersReady()
    {
        return WaitForRacersReady();
    }

    public IEnumerator CreateSetupRacer(GameObject racer)
    {
        return SetupRacerOverFrames(racer);
    }

    public IEnumerator CreateWaitForRaceFlow()
    {
        return WaitForRaceFlow();
    }

    // A slot without a racer, or a racer without a ready flag, does not hold the race.
    bool AllReady()
    {
        for (int i = 0; i < RacerCount && i < racerSlots.Count; ++i)
        {
            GameObject racer = racerSlots[i];
            RacerReadyFlag flag = racer != null ? racer.GetComponent<RacerReadyFlag>() : null;
            if (flag != null && !flag.ready)
                return false;
        }
        return true;
    }

    IEnumerator WaitForRacersReady()
    {
        bool ready;
        do
        {
            ready = AllReady();
            yield return new WaitForEndOfFrame();
        } while (!ready);
        OnRacersReady();
    }

    // The same hand-over at once.
    public void SetupRacer(GameObject racer)
    {
        OpponentDriver driver = DriverOf(racer);
        if (driver == null)
            return;
        foreach (System.Type removed in RemovedOnSetup)
            foreach (Component component in racer.GetComponents(removed))
                DestroyImmediate(component);
        driver.follower = GetFollower(racer);
        StartCoroutine(WaitForRaceFlow());
    }

    static OpponentDriver DriverOf(GameObject racer)
    {
        OpponentDriver driver = racer != null ? racer.GetComponent<OpponentDriver>() : null;
        if (driver == null)
            Debug.LogError("RacerRegistry: " + (racer != null ? racer.name : "(no racer)") + " has no driver");
        return driver;
    }

    IEnumerator SetupRacerOverFrames(GameObject racer)
    {
        OpponentDriver driver = DriverOf(racer);
        if (driver == null)
            yield break;
        driver.follower = GetFollower(racer);
        yield return new WaitForEndOfFrame();
        foreach (System.Type removed in RemovedOnSetup)
        {
            // A racer removed meanwhile ends the hand-over.
            if (racer == null)
                yield break;
            Component component = racer.GetComponent(removed);
            if (component != null)
                Destroy(component);
            yield return new WaitForEndOfFrame();
        }
        yield return new WaitForEndOfFrame();
        if (racer == null || driver == null)
            yield break;
        driver.follower = GetFollower(racer);
        Debug.Log("RacerRegistry: " + racer.name + " is handed to its driver");
        yield return StartCoroutine(WaitForRaceFlow());
    }

    IEnumerator WaitForRaceFlow()
    {
        while (RaceServices.Flow == null)
            yield return new WaitForEndOfFrame();
    }
}
