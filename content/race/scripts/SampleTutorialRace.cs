using System.Collections;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // On the level's "Tutorial" object: when the race starts while the
    // game's tutorial runs (a fresh save's first race), it is the tutorial
    // race. The game's track bundle makes its pace setter (the game's
    // PaceSetterInput on a racer), which rides in the player's lane, put a
    // little ahead of the player once the start gate releases the race; the
    // level's step triggers and hints (the game's TutorialStepTrigger and
    // HintPresenter, placed by the description) do the rest, the hints'
    // going included; the track bundle names and colours the pace setter.
    // This logs "sample-tutorial" lines for the tests.
    public sealed class SampleTutorialRace : MonoBehaviour
    {
        GameObject paceSetter;
        ILaneFollower paceFollower;
        int laneSeen = -1;
        bool wasInAir;

        public void Start()
        {
            // A two-player race stays the same on both devices: no tutorial.
            if (!Tutorial.IsRunning() || MultiplayerState.Mode != MultiplayerMode.None)
                return;
            EventBus.AddListener(Tutorial.StageChangedEvent, this, payload =>
                Say("stage " + payload.Get<int>(0) + " frame " + Time.frameCount));
            EventBus.AddListener(Tutorial.StepStartedEvent, this, payload =>
                Say("step " + payload.Get<int>(0) + " gap " + Gap() + " frame " + Time.frameCount));
            EventBus.AddListener(RaceTrackBundle.PaceSetterMadeEvent, this, payload => OnPaceSetterMade(payload.Get<GameObject>(0)));
            EventBus.AddListener(RaceTrackBundle.PaceSetterAheadEvent, this, payload =>
                Say("pace setter ahead by " + Gap() + " frame " + Time.frameCount));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        static void Say(string text)
        {
            Debug.Log("sample-tutorial " + text);
        }

        void OnPaceSetterMade(GameObject made)
        {
            paceSetter = made;
            paceFollower = null;
            Say("pace setter ready frame " + Time.frameCount);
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
            if (paceSetter == null)
                return;
            // Looked up again only once the one found is gone: this runs every fixed step.
            if ((paceFollower as OrvexEngine.Object) == null)
                paceFollower = RaceServices.FindFollower(paceSetter);
            int lane = paceFollower.LaneIndex;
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
