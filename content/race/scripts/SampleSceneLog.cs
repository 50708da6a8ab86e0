using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Logs what the game's scene components beside the road and on the
    // results do, for the tests ("sample-scene" lines): at the start the
    // level's two-key table, its cleared flag and the track's name; every
    // half second the scrolled offset of the nearest banner ahead of the
    // player and the height of the nearest rising balloon with the camera's
    // distance from where it started, and the nearest guided goose ahead;
    // each hay bale's mirroring once; the frame after the race starts, each
    // grid marker's distance from the player and whether the race's start
    // clearance hid it; once the results show, which of their reward badges
    // the tier left shown.
    // Each cue the player rides through, which the race session evaluates
    // the level's trigger rules with (which cue a track gives is the
    // content's), is logged. The components are gathered from each piece the road's
    // spawner lays, and the results screen is looked for once the results
    // are announced, not looked up by type every frame.
    public sealed class SampleSceneLog : MonoBehaviour
    {
        public const string Prefix = "sample-scene";
        public int reportEvery = 30;

        readonly HashSet<int> balesSeen = new HashSet<int>();
        readonly HashSet<int> piecesSeen = new HashSet<int>();
        readonly List<Component> components = new List<Component>();
        SegmentSpawner spawner;
        bool resultsDue;
        bool startSaid;
        bool badgesSaid;
        int resultsSeenFrame = -1;
        // The grid markers as the session starts the race, before the
        // race-start event clears those near the player.
        readonly List<StartAreaClearance> markers = new List<StartAreaClearance>();

        public void Start()
        {
            EventBus.AddListener(CueTrigger.CueRequest, this, payload =>
            {
                if (!payload.Is<string>(0) || !SingletonBehaviour<RuleManager>.Exists)
                    return;
                Say("rules context " + payload.Get<string>(0));
            });
            EventBus.AddListener(RaceSession.RaceStarted, this, payload =>
            {
                markers.Clear();
                markers.AddRange(Object.FindObjectsOfType<StartAreaClearance>());
            });
            EventBus.AddListener(RaceEvents.RaceStart, this, payload => StartCoroutine(SayMarkers()));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload => resultsDue = true);
            spawner = Object.FindObjectOfType(typeof(SegmentSpawner)) as SegmentSpawner;
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        System.Collections.IEnumerator SayMarkers()
        {
            yield return null;
            GameObject player = RaceSession.PlayerObject;
            if (player == null)
                yield break;
            Say("start clearance " + Number(SingletonBehaviour<RaceSession>.Instance.startClearanceDistance));
            foreach (StartAreaClearance marker in markers)
                if (marker != null)
                    Say(marker.name + " " + Number(Vector3.Distance(marker.transform.position, player.transform.position)) +
                        " from the player at the race start " + (marker.gameObject.activeSelf ? "stays" : "hidden"));
        }

        public void Update()
        {
            if (!startSaid)
            {
                startSaid = true;
                SayStart();
            }
            GatherComponents();
            SayBales();
            SayBadges();
            if (reportEvery <= 0 || Time.frameCount % reportEvery != 0 || RaceSession.PlayerObject == null)
                return;
            Vector3 player = RaceSession.PlayerObject.transform.position;
            var banner = Nearest<PausingTextureScroller>(player, true);
            if (banner != null)
                Say("banner " + banner.name + " offset " + Number(banner.offset.x) + " speed " + Number(banner.speed.x));
            var goose = Nearest<SplineGuidedMover>(player, true);
            if (goose != null && goose.movedObject != null)
                Say("guided " + goose.name + " on lane " + goose.splineIndex + (goose.currentNode != null ? " following" : " searching") +
                    " facing " + Number(goose.movedObject.eulerAngles.y) + " height " + Number(goose.movedObject.position.y) +
                    " x " + Number(goose.movedObject.position.x) + " ahead " + Number(goose.movedObject.localPosition.z));
            var balloon = Nearest<CameraDistanceRiser>(player, false);
            if (balloon != null && Camera.main != null)
                Say("riser " + balloon.name + " height " + Number(balloon.transform.position.y) + " start " +
                    Number(balloon.startY) + " camera " +
                    Number(Vector3.Distance(balloon.startPosition, Camera.main.transform.position)));
        }

        void SayStart()
        {
            var table = GetComponent<KeyPairValueTable>();
            if (table != null)
                foreach (string[] pair in new[] { new[] { "tileset_race", "3" }, new[] { "tileset_dusk", "3" }, new[] { "tileset_dusk", "1" } })
                    Say("table " + pair[0] + " " + pair[1] + " = " + table.Get(pair[0], pair[1]));
            var flag = GetComponent<ResettableFlag>();
            if (flag != null)
                Say("flag " + (flag.flag ? "set" : "cleared"));
            var source = GetComponent<TrackNameSource>();
            if (source != null)
                Say("track name \"" + source.TrackName() + "\"");
        }

        // The scene components of each piece the spawner has laid since.
        void GatherComponents()
        {
            if (spawner == null)
                return;
            foreach (GameObject piece in spawner.spawned)
            {
                if (piece == null || !piecesSeen.Add(piece.GetInstanceID()))
                    continue;
                components.RemoveAll(component => component == null);
                foreach (Component component in piece.GetComponentsInChildren<Component>(true))
                    if (component is RandomMirror || component is PausingTextureScroller ||
                        component is SplineGuidedMover || component is CameraDistanceRiser)
                        components.Add(component);
            }
        }

        void SayBales()
        {
            foreach (Component component in components)
            {
                var bale = component as RandomMirror;
                if (bale != null && bale.gameObject.activeInHierarchy && balesSeen.Add(bale.GetInstanceID()))
                    Say("mirror " + bale.name + " scale " + Number(bale.transform.localScale.x));
            }
        }

        // A few frames after the results show, once their badges have decided.
        void SayBadges()
        {
            if (badgesSaid || !resultsDue)
                return;
            var results = Object.FindObjectOfType(typeof(RaceResultsScreen)) as RaceResultsScreen;
            if (results == null)
                return;
            if (resultsSeenFrame < 0)
                resultsSeenFrame = Time.frameCount;
            if (Time.frameCount < resultsSeenFrame + 5)
                return;
            badgesSaid = true;
            RewardButton[] badges = results.GetComponentsInChildren<RewardButton>(true);
            string shown = "";
            foreach (RewardButton badge in badges)
                if (badge.gameObject.activeSelf)
                    shown += (shown.Length > 0 ? ", " : "") + badge.name;
            Say("reward badges tier " + SceneRaceLink.Tier() + " place " + SingletonBehaviour<RaceSession>.Instance.ProgressCounter +
                " shown " + (shown.Length > 0 ? shown : "none"));
        }

        // The nearest ahead of the player (or anywhere).
        T Nearest<T>(Vector3 player, bool aheadOnly) where T : Component
        {
            T best = null;
            float bestDistance = float.MaxValue;
            foreach (Component component in components)
            {
                var item = component as T;
                if (item == null || !item.gameObject.activeInHierarchy)
                    continue;
                Vector3 at = item.transform.position;
                if (aheadOnly && at.z < player.z)
                    continue;
                float distance = Vector3.Distance(at, player);
                if (distance < bestDistance)
                {
                    best = item;
                    bestDistance = distance;
                }
            }
            return best;
        }

        static string Number(float value)
        {
            return value.ToString("0.00", CultureInfo.InvariantCulture);
        }

        static void Say(string text)
        {
            Debug.Log(Prefix + " " + text + " frame " + Time.frameCount);
        }
    }
}
