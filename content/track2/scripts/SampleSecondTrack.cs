using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // The second track's level script. Its road is the game's: the
    // world-section manager lays the sections of the world the level names
    // as the level progress asks for them. The game's track bundle makes the
    // player's racer (on the level's player layer) and the roster's computer
    // racers from the race's bundle on the first section's lanes, named and
    // coloured. The race itself is the game's:
    // the session's set-up finds its start on the first section (the section
    // layout beside the manager), the run's loader waits for the player's
    // intro and opens the countdown, whose go starts it; riding, steering,
    // the finish, the podium, the results and the track's messages after
    // them are the game's too. This logs it ("second-track" lines). On the
    // duel's level the game's duel controller holds the countdown until its
    // race button and takes the arrivals; its racers log the controller's
    // messages.
    public class SampleSecondTrack : MonoBehaviour
    {
        public FinishLine finishLine;
        // Set on the duel's level, whose racers log the duel's messages.
        public DuelRaceController duel;

        int crossingsLogged;
        readonly List<MessageLinePopup> shownMessages = new List<MessageLinePopup>();
        int sectionsLogged;

        public void Start()
        {
            EventBus.AddListener(RaceSession.RaceStarted, this, payload => Say("started frame " + Time.frameCount));
            EventBus.AddListener(StartGate.RacersReleased, this, payload => Say("released frame " + Time.frameCount));
            EventBus.AddListener(RaceEvents.InputLeft, this, payload => SayLane(payload, "left"));
            EventBus.AddListener(RaceEvents.InputRight, this, payload => SayLane(payload, "right"));
            EventBus.AddListener(RaceEvents.InputUp, this, payload => SayLane(payload, "jump"));
            EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => SayPlace(1));
            EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => SayPlace(payload.Get<int>(0)));
            EventBus.AddListener(RaceSession.ResultsEvent, this, payload => Say("results frame " + Time.frameCount));
            EventBus.AddListener(PopupEvents.Shown, this, payload => SayMessageShown());
            EventBus.AddListener(PodiumLogic.PodiumStarted, this, payload => Say("podium frame " + Time.frameCount));
            EventBus.AddListener(RaceTrackBundle.RacersMadeEvent, this, payload =>
                OnRacersMade(payload.Get<GameObject>(0), payload.Get<List<GameObject>>(1)));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        static void Say(string text)
        {
            Debug.Log("second-track " + text);
        }

        // The player's steering only: the track's loose cart has keys of its own.
        void SayLane(EventPayload payload, string input)
        {
            if (RaceSession.PlayerObject == null || !payload.Is<GameObject>(0) || payload.Get<GameObject>(0) != RaceSession.PlayerObject)
                return;
            ILaneFollower follower = RaceServices.FindFollower(RaceSession.PlayerObject);
            Say(input + " frame " + Time.frameCount + " from lane " + (follower != null ? follower.LaneIndex : -1));
        }


        void SayMessageShown()
        {
            foreach (MessageLinePopup popup in FindObjectsOfType<MessageLinePopup>())
                if (popup.messageLabel != null && !shownMessages.Contains(popup))
                {
                    shownMessages.Add(popup);
                    Say("the message queue shows \"" + popup.messageLabel.Key + "\" frame " + Time.frameCount);
                }
        }

        static void SayPlace(int place)
        {
            Say("place " + place + " frame " + Time.frameCount);
        }

        void OnRacersMade(GameObject player, List<GameObject> computers)
        {
            var racers = new List<GameObject> { player };
            racers.AddRange(computers);
            foreach (GameObject racer in racers)
                if (duel != null && racer.GetComponent<SampleDuelLog>() == null)
                    racer.AddComponent<SampleDuelLog>();
            SplineGroup first = IndexedChoice.GroupRegistry != null ? IndexedChoice.GroupRegistry.GetActiveGroup() : null;
            Say("racers " + racers.Count + " on section " + (first != null ? first.name : "none"));
        }

        public void FixedUpdate()
        {
            if (IndexedChoice.Exists && LevelProgress.Exists && LevelProgress.Instance.Progress > sectionsLogged)
            {
                sectionsLogged = LevelProgress.Instance.Progress;
                Say("section " + sectionsLogged + " entered frame " + Time.frameCount);
            }
            if (finishLine == null)
                return;
            while (crossingsLogged < finishLine.passedRacers.Count)
            {
                GameObject arrived = finishLine.passedRacers[crossingsLogged++];
                Say("finish " + crossingsLogged + " " + arrived.name + " frame " + Time.frameCount);
            }
        }
    }
}
