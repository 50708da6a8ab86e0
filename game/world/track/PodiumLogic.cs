using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Ends a race with a podium: ranks every racer and, when the player placed on
// one of the spots, stands the leading riders on the spots, shows the podium
// scenery, lets the riders celebrate now and then and finally hides it again.
// While it runs IsShowing holds input off.
public sealed class PodiumLogic : BaseBehaviour
{
    public const string PodiumStarted = "PodiumStarted";
    // The shine colour the podium riders are held at, its neutral grey: their
    // own colours (the materials' main colour) stay, so the podium shows who won.
    public const string NeutralColourProperty = "_SpecColor";
    public const float ClosingDelay = 0.25f;
    static readonly Color Neutral = new Color(0.5f, 0.5f, 0.5f, 1f);

    // One racer and its progress while the others are sorted.
    public sealed class RacerProgressEntry
    {
        public GameObject racer;
        public float progress;
    }

    public GameObject stageObjectA;
    public GameObject stageObjectB;
    public List<Transform> spots = new List<Transform>();
    public List<Renderer> podiumRenderers = new List<Renderer>();
    public float startDelay = 3.0f;
    public float holdDuration = 600.0f;
    public float celebrateIntervalMin = 1.0f;
    public float celebrateIntervalMax = 3.0f;
    public float celebrateCountdown;

    static bool isShowing;
    public static readonly List<PodiumLogic> Instances = new List<PodiumLogic>();

    public static bool IsShowing
    {
        get { return isShowing; }
    }

    public static bool HasInstance
    {
        get { return Instances.Count > 0; }
    }

    public override void Awake()
    {
        Instances.Add(this);
        if (stageObjectB != null)
            stageObjectB.SetActive(false);
        if (stageObjectA != null)
            stageObjectA.SetActive(false);
    }

    public override void OnDestroy()
    {
        Instances.Remove(this);
        base.OnDestroy();
    }

    // The running podium sequence, or null when none is shown: no podium,
    // or the player ranked below the spots.
    public static Coroutine StartPodium(List<GameObject> placed)
    {
        if (Instances.Count == 0)
            return null;
        PodiumLogic podium = Instances[0];
        List<GameObject> ranking = podium.BuildRanking(placed);
        int index = ranking.IndexOf(PlayerObject);
        if (index >= podium.spots.Count)
            return null;
        return podium.StartCoroutine(podium.ShowPodium(ranking));
    }

    static GameObject PlayerObject
    {
        get { return RaceServices.Session != null ? RaceServices.Session.PlayerObject : null; }
    }

    // The racers handed in, then the player, then every other roster racer
    // by progress, greatest first; a progress that is not a number last.
    public List<GameObject> BuildRanking(List<GameObject> placed)
    {
        var ranking = new List<GameObject>();
        if (placed != null)
            ranking.AddRange(placed);
        GameObject player = PlayerObject;
        if (!ranking.Contains(player))
            ranking.Add(player);
        var entries = new List<RacerProgressEntry>();
        SelectionController roster = SelectionController.Instance;
        IRaceFlow flow = RaceServices.Flow;
        for (int i = 0; roster != null && i < SelectionController.activeCount; ++i)
        {
            GameObject racer = roster.GetRacerAt(i);
            if (racer == null)
                continue;
            racer.SetActive(true);
            entries.Add(new RacerProgressEntry
            {
                racer = racer,
                progress = flow != null ? flow.GetRaceProgress(racer) : 0f,
            });
        }
        entries.Sort((a, b) => b.progress.CompareTo(a.progress));
        foreach (RacerProgressEntry entry in entries)
            if (!ranking.Contains(entry.racer))
                ranking.Add(entry.racer);
        return ranking;
    }

    public IEnumerator ShowPodium(List<GameObject> ranking)
    {
        isShowing = true;
        yield return new WaitForSeconds(startDelay);
        EventBus.Broadcast(PodiumStarted, true);
        if (stageObjectB != null)
            stageObjectB.SetActive(true);
        if (stageObjectA != null)
            stageObjectA.SetActive(true);
        var celebrants = new List<RiderAnimationDriver>();
        int place = 0;
        foreach (GameObject racer in ranking)
        {
            if (racer == null)
                continue;
            if (place >= spots.Count)
            {
                racer.SetActive(false);
                continue;
            }
            racer.SetActive(true);
            RacerController controller = racer.GetComponent<RacerController>();
            if (controller == null)
                controller = racer.GetComponentInChildren<RacerController>();
            if (controller == null)
                continue;
            var follower = controller.Follower as ILanePlacement;
            if (follower != null)
                follower.SetRunning(false);
            if (controller.MountObject != null)
                controller.MountObject.SetActive(false);
            GameObject rider = controller.RiderObject;
            if (rider != null)
            {
                Transform riderTransform = rider.transform;
                riderTransform.parent = spots[place];
                riderTransform.localPosition = Vector3.zero;
                riderTransform.localRotation = Quaternion.Euler(0f, 180f, 0f);
                foreach (Renderer found in rider.GetComponentsInChildren<Renderer>(true))
                    if (found != null)
                        podiumRenderers.Add(found);
            }
            celebrants.Add(controller.Animation);
            controller.Animation.ShowPodiumPlace(place);
            ++place;
        }
        StartCoroutine(KeepRacersNeutral());
        float remaining = holdDuration;
        celebrateCountdown = Random.Range(celebrateIntervalMin, celebrateIntervalMax);
        while (remaining > 0f)
        {
            remaining -= Time.deltaTime;
            celebrateCountdown -= Time.deltaTime;
            if (celebrateCountdown <= 0f)
            {
                if (celebrants.Count > 0)
                    celebrants[Random.Range(0, celebrants.Count)].Celebrate();
                celebrateCountdown = Random.Range(celebrateIntervalMin, celebrateIntervalMax);
            }
            yield return new WaitForEndOfFrame();
        }
        isShowing = false;
        yield return new WaitForSeconds(ClosingDelay);
        if (stageObjectA != null)
            stageObjectA.SetActive(false);
        if (stageObjectB != null)
            stageObjectB.SetActive(false);
    }

    IEnumerator KeepRacersNeutral()
    {
        while (CachedGameObject != null && CachedGameObject.activeSelf)
        {
            foreach (Renderer tinted in podiumRenderers)
            {
                if (tinted == null)
                    continue;
                Material material = tinted.material;
                if (material != null && material.HasProperty(NeutralColourProperty))
                    material.SetColor(NeutralColourProperty, Neutral);
            }
            yield return new WaitForEndOfFrame();
        }
    }

    // Back to no podium showing (a new race scene).
    public static void ResetShowing()
    {
        isShowing = false;
    }
}
