using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Logs what the track's track world does ("second-track" lines): the
    // game's one-shot trigger, relay, controller, progress markers and
    // counted pick-ups stand in the level; its start, the controller leaving
    // its parent, the relay's hand-over, and any count with the markers'
    // lamps still lit, its completion and the pick-ups it took away. No game
    // class sends the controller its counted pick-ups, and the sample sends
    // none either, so the count stays where it starts.
    public class SampleTrackWorld : MonoBehaviour
    {
        public ProgressMarkers markers;

        class Pickup
        {
            public CountedPickup pickup;
            public string name;
            public bool goneLogged;
        }

        readonly List<Pickup> pickups = new List<Pickup>();
        TrackWorldController controller;
        readonly List<string> progress = new List<string>();
        bool startLogged;
        int startFrame = -1;

        public void Start()
        {
            GameObject found = GameObject.Find(TrackEvents.ControllerObjectName);
            controller = found != null ? found.GetComponent<TrackWorldController>() : null;
            if (controller != null)
            {
                foreach (CountedPickup pickup in controller.GetComponentsInChildren<CountedPickup>(true))
                {
                    pickups.Add(new Pickup { pickup = pickup, name = pickup.name });
                }
            }
            Say("the track world counts " + (controller != null ? controller.RemainingCount : -1) + " on " +
                pickups.Count + " pick-ups");
            EventBus.AddListener(TrackEvents.PathStart, this, OnPathStart);
            EventBus.AddListener(TrackEvents.PathSwitch, this, OnPathSwitch);
            EventBus.AddListener(TrackEvents.CountProgress, this, OnProgress);
            EventBus.AddListener(TrackEvents.CountComplete, this, payload => progress.Add(null));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void OnPathStart(EventPayload payload)
        {
            Object path = payload.Is<Object>(0) ? payload.Get<Object>(0) : null;
            startFrame = Time.frameCount;
            Say("the track world starts on " + (path != null ? path.name : "nothing") + " frame " + startFrame);
        }

        void OnPathSwitch(EventPayload payload)
        {
            GameObject entering = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
            Object target = payload.Is<Object>(1) ? payload.Get<Object>(1) : null;
            Say("the track world's relay hands " + (entering != null ? entering.name : "nothing") + " to " +
                (target != null ? target.name + " (" + target.GetType().Name + ")" : "nothing") + " frame " +
                Time.frameCount);
        }

        // The markers hear the same event: their lamps are read, and the
        // completion that follows it logged, once every listener has had it.
        void OnProgress(EventPayload payload)
        {
            progress.Add(payload.Get<int>(0) + " of " + payload.Get<int>(1));
        }

        public void LateUpdate()
        {
            foreach (string count in progress)
            {
                if (count == null)
                    Say("the track world's count is complete frame " + Time.frameCount);
                else
                    SayProgress(count);
            }
            progress.Clear();
        }

        void SayProgress(string count)
        {
            var lit = new List<string>();
            if (markers != null && markers.markers != null)
            {
                foreach (ProgressMarker marker in markers.markers)
                {
                    if (marker != null && marker.hiddenObject != null && marker.hiddenObject.activeSelf)
                        lit.Add(marker.hiddenObject.name);
                }
            }
            Say("the track world counts down to " + count + ", lamps lit: " + (lit.Count > 0 ? string.Join(", ", lit.ToArray()) : "none") + " frame " +
                Time.frameCount);
        }

        public void Update()
        {
            if (controller == null)
                return;
            if (!startLogged && startFrame >= 0 && Time.frameCount > startFrame)
            {
                startLogged = true;
                Transform parent = controller.transform.parent;
                Say("the track world controller stands " + (parent != null ? "under " + parent.name : "on its own"));
            }
            foreach (Pickup entry in pickups)
            {
                if (!entry.goneLogged && entry.pickup == null)
                {
                    entry.goneLogged = true;
                    Say("the track world took " + entry.name + " away frame " + Time.frameCount);
                }
            }
        }

        static void Say(string text)
        {
            Debug.Log("second-track " + text);
        }
    }
}
