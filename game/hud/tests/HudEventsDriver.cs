using OrvexEngine;

namespace Game.Tests
{
    // Sends the race HUD the events its meters and timers follow, as the
    // race's racers and power-ups would, in the headless player: two timed
    // power-ups of the player, its meter level (and another racer's, which
    // the player's meter ignores), its charge for the gauge and the ability
    // button, a level for the stand-alone meter, a threat at the player's
    // racer; later the shorter power-up ends and the threat closes. Each
    // step is logged for the scene script to check.
    public class HudEventsDriver : MonoBehaviour
    {
        public const string Prefix = "hud-events";
        public GameObject player;
        public GameObject opponent;
        public int sendFrame = 10;
        public int endFrame = 150;
        public float shieldSeconds = 6f;
        public float magnetSeconds = 2f;

        static void Log(string text)
        {
            Debug.Log(Prefix + " " + text + " frame " + Time.frameCount);
        }

        // The race runs: the timers count down only then.
        void Start()
        {
            RaceSession.isPausedGlobal = false;
        }

        void Update()
        {
            if (Time.frameCount == sendFrame)
                Send();
            // A slot not yet counted down counts as free, so the second
            // power-up starts once the first has run a frame.
            else if (Time.frameCount == sendFrame + 2)
            {
                EventBus.Broadcast(TimedEffect.EffectStarted, player, PowerUpTimerSlot.SecondKind, magnetSeconds);
                Log("magnet started");
            }
            else if (Time.frameCount == endFrame)
            {
                EventBus.Broadcast(TimedEffect.EffectEnded, player, PowerUpTimerSlot.SecondKind);
                Log("magnet ended");
                EventBus.Broadcast(ThreatIndicator.ThreatClosedEvent, this);
                Log("threat closed");
            }
        }

        void Send()
        {
            EventBus.Broadcast(TimedEffect.EffectStarted, player, PowerUpTimerSlot.FirstKind, shieldSeconds);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, player, 0.6f);
            EventBus.Broadcast(TaggedEventMeter.IndicatorOnEvent, player);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, opponent, 1f);
            EventBus.Broadcast(ChargeMeter.ChargeFraction, 0.5f, RacerTags.PlayerTag);
            EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, player, 0.75f);
            GameObject hud = GameObject.Find("Race Hud");
            LevelMeter[] levels = hud != null ? hud.transform.GetComponentsInChildren<LevelMeter>(true) : new LevelMeter[0];
            foreach (LevelMeter level in levels)
                level.SetLevel(0.4f);
            Log("sent to " + levels.Length + " level meter(s)");
            // A threat at the first local player's racer.
            PlayerSlot slot = player.GetComponent<PlayerSlot>();
            if (slot != null)
                slot.owner = new PlayerSlot.Owner { playerIndex = 0 };
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, this, player.GetComponent<RacerController>());
            Log("threat opened");
        }
    }
}
