using System.Collections;
using System.Globalization;
using OrvexEngine;

namespace Game.Tests
{
    // The track-gate scene (scene/): the race session, a cover that fades in
    // for the seconds the gate asks, the track box's return, and the log lines
    // the scene's script reads.
    public sealed class SceneGateRun : SceneRaceBase
    {
        public const string LogPrefix = "track-gate ";

        public TilesetGate leftGate;
        public TilesetGate rightGate;
        public PowerupBox trackBox;
        bool leftSeen;
        bool rightSeen;

        static string Text(float value)
        {
            return value.ToString("0.0", CultureInfo.InvariantCulture);
        }

        static void Log(string line)
        {
            Debug.Log(LogPrefix + line + " ms " + Mathf.RoundToInt(Time.time * 1000f));
        }

        public override void Awake()
        {
            base.Awake();
            EventBus.AddListener(RaceSession.CoverRequestEvent, this, payload =>
            {
                Log("cover " + Text(payload.Get<float>(0)));
                StartCoroutine(FadeIn(payload.Get<float>(0)));
            });
            EventBus.AddListener(TilesetGate.PassedEvent, this, payload => Log("passed"));
            EventBus.AddListener(PowerupBox.BoxCollectedEvent, this, payload =>
                Log("box collected " + payload.Get<string>(1) + " at z " + Text(player.transform.position.z)));
            if (trackBox != null)
                trackBox.respawnCallback = box => Log("box back");
            // The scene has no transition manager: a set always waits.
            TilesetGate.NextSetWaits = () => true;
            TilesetGate.MarkLoadPending = () =>
            {
                Vector3 at = player.transform.position;
                Log("next tileset, racer at " + Text(at.x) + " " + Text(at.y) + " " + Text(at.z));
            };
        }

        IEnumerator FadeIn(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            Log("covered");
            EventBus.Broadcast(RaceSession.FadeFinishedEvent);
        }

        public void Update()
        {
            Report(leftGate, ref leftSeen);
            Report(rightGate, ref rightSeen);
        }

        void Report(TilesetGate gate, ref bool seen)
        {
            if (seen || gate == null || !gate.triggered)
                return;
            seen = true;
            Log("triggered " + gate.name + " at z " + Text(player.transform.position.z));
        }

        public override void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
            TilesetGate.MarkLoadPending = TilesetGate.MarkManagerReady;
            TilesetGate.NextSetWaits = TilesetGate.ManagerHoldsLoadedSet;
            base.OnDestroy();
        }
    }
}
