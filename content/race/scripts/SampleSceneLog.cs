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
    // each hay bale's mirroring once; once the results show, which of their
    // reward badges the tier left shown.
    // A cue the player rides through is the context the level's trigger
    // rules are evaluated with: which context a track gives them is the
    // content's.
    public sealed class SampleSceneLog : MonoBehaviour
    {
        public const string Prefix = "sample-scene";
        public int reportEvery = 30;

        readonly HashSet<int> balesSeen = new HashSet<int>();
        bool startSaid;
        bool badgesSaid;
        int resultsSeenFrame = -1;

        public void Start()
        {
            EventBus.AddListener(CueTrigger.CueRequest, this, payload =>
            {
                if (!payload.Is<string>(0) || !SingletonBehaviour<RuleManager>.Exists)
                    return;
                Say("rules context " + payload.Get<string>(0));
                SingletonBehaviour<RuleManager>.Instance.EvaluateWithContext(payload.Get<string>(0));
            });
        }

        public void Update()
        {
            if (!startSaid)
            {
                startSaid = true;
                SayStart();
            }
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

        void SayBales()
        {
            foreach (RandomMirror bale in Object.FindObjectsOfType<RandomMirror>())
                if (balesSeen.Add(bale.GetInstanceID()))
                    Say("mirror " + bale.name + " scale " + Number(bale.transform.localScale.x));
        }

        // A few frames after the results show, once their badges have decided.
        void SayBadges()
        {
            if (badgesSaid)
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
        static T Nearest<T>(Vector3 player, bool aheadOnly) where T : Component
        {
            T best = null;
            float bestDistance = float.MaxValue;
            foreach (T item in Object.FindObjectsOfType<T>())
            {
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
