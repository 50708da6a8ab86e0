using System.Collections;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // On the level's "Tutorial" object: when the race starts while the
    // game's tutorial runs (a fresh save's first race), it is the tutorial
    // race. The track bundle's pace setter (the game's PaceSetterInput on a
    // racer) rides in the player's lane, put a little ahead of the player
    // once the start gate releases the race, as the gate puts the computer
    // racers; the level's step triggers and hints (the game's
    // TutorialStepTrigger and HintPresenter, placed by the description) do
    // the rest. Outside a tutorial race nothing is made. Logs
    // "sample-tutorial" lines for the tests.
    public sealed class SampleTutorialRace : MonoBehaviour
    {
        public string paceSetterName = "PaceSetter";
        // How far ahead of the player the pace setter starts, in node steps.
        public float lead = 1.2f;
        public float speed = 20f;
        public Color colour = new Color(1f, 0.55f, 0.1f);

        GameObject paceSetter;
        SplineFollower paceFollower;
        int laneSeen = -1;
        bool wasInAir;

        public void Start()
        {
            // A two-player race stays the same on both devices: no pace setter.
            if (!Tutorial.IsRunning() || MultiplayerState.Mode != MultiplayerMode.None)
            {
                Tutorial.EndRace();
                return;
            }
            EventBus.AddListener(Tutorial.StageChangedEvent, this, payload =>
                Say("stage " + payload.Get<int>(0) + " frame " + Time.frameCount));
            EventBus.AddListener(Tutorial.StepStartedEvent, this, payload =>
                Say("step " + payload.Get<int>(0) + " gap " + Gap() + " frame " + Time.frameCount));
            EventBus.AddListener(StartGate.RacersReleased, this, payload => StartCoroutine(PlaceAhead()));
            // The last hint stays until the race ends; the results show without it.
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload => HideHint());
            StartCoroutine(MakePaceSetter());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
            Tutorial.EndRace();
        }

        static void HideHint()
        {
            var presenter = FindObjectOfType(typeof(HintPresenter)) as HintPresenter;
            if (presenter != null)
                presenter.HideBubble();
        }

        static void Say(string text)
        {
            Debug.Log("sample-tutorial " + text);
        }

        // Once the game has made the racers from the track bundle.
        IEnumerator MakePaceSetter()
        {
            RaceTrackBundle race = FindObjectOfType(typeof(RaceTrackBundle)) as RaceTrackBundle;
            while (race != null && (race.TrackBundle == null || RaceSession.PlayerObject == null))
                yield return null;
            var prefab = race != null ? race.TrackBundle.Load(paceSetterName, typeof(GameObject)) as GameObject : null;
            if (prefab == null)
            {
                Debug.LogError("sample-tutorial the track bundle has no " + paceSetterName + "; the tutorial race has no pace setter");
                Tutorial.BeginRace(null);
                yield break;
            }
            paceSetter = (GameObject)Instantiate(prefab);
            // Its input stops for good on a frame outside a tutorial race.
            Tutorial.BeginRace(paceSetter.GetComponent<PaceSetterInput>());
            paceSetter.name = "Pace setter";
            paceSetter.tag = RacerTags.RivalTag;
            foreach (Renderer body in paceSetter.GetComponentsInChildren<Renderer>())
                if (body.name == "Body")
                    body.material.color = colour;
            SplineFollower player = RaceSession.PlayerObject.GetComponent<SplineFollower>();
            paceFollower = paceSetter.GetComponent<SplineFollower>();
            paceFollower.spline = player.spline;
            paceFollower.baseSpeed = speed;
            paceSetter.SetActive(true);
            yield return null;
            paceFollower.SetFollowing(true);
            Say("pace setter ready frame " + Time.frameCount);
        }

        // The gate spreads its racers the frame after the release; the pace
        // setter then rides ahead of the player in its lane.
        IEnumerator PlaceAhead()
        {
            yield return new WaitForEndOfFrame();
            yield return new WaitForEndOfFrame();
            if (paceFollower == null || RaceSession.PlayerObject == null)
                yield break;
            ILanePlacement player = RaceSession.PlayerObject.GetComponent<SplineFollower>();
            ILanePlacement own = paceFollower;
            float fraction = player.GetSegmentFraction() + lead;
            int steps = (int)fraction;
            own.PlaceOnLane(RaceServices.FindFollower(RaceSession.PlayerObject).LaneIndex, player.NodeIndex, steps, fraction - steps);
            paceFollower.ResetSpeed(speed, true);
            own.SetRunning(true);
            paceSetter.GetComponent<RacerController>().inputBlocked = false;
            Say("pace setter ahead by " + Gap() + " frame " + Time.frameCount);
        }

        string Gap()
        {
            if (paceSetter == null || RaceSession.PlayerObject == null)
                return "none";
            float gap = paceSetter.transform.position.z - RaceSession.PlayerObject.transform.position.z;
            return gap.ToString("0.0", CultureInfo.InvariantCulture);
        }

        public void FixedUpdate()
        {
            if (paceFollower == null)
                return;
            int lane = ((ILaneFollower)paceFollower).LaneIndex;
            if (lane != laneSeen && laneSeen >= 0)
                Say("pace setter lane " + laneSeen + " to " + lane + " frame " + Time.frameCount);
            laneSeen = lane;
            bool inAir = paceSetter.transform.position.y > SampleRace.RampLandedHeight;
            if (inAir && !wasInAir)
                Say("pace setter leaves the road at " + paceSetter.transform.position.z.ToString("0", CultureInfo.InvariantCulture) +
                    " frame " + Time.frameCount);
            wasInAir = inAir;
        }
    }
}
