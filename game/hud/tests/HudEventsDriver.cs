using OrvexEngine;

namespace Game.Tests
{
    // Sends the race HUD the events its meters and timers follow, as the
    // race's racers and power-ups would, from inside a running race: two
    // timed power-ups of the player, its meter level (and another racer's,
    // which the player's meter ignores), its charge for the gauge and the
    // ability button, a level for the stand-alone meter, a threat at the
    // player's racer; later the shorter power-up ends and the threat closes.
    // Each event is logged as it is sent, so the scene script can tell the
    // HUD's answers to it from the HUD's answers to the race.
    public class HudEventsDriver : MonoBehaviour
    {
        public const string Prefix = "hud-events";
        // Left unset, the race's player racer and its first other racer.
        public GameObject player;
        public GameObject opponent;
        public int sendFrame = 42;
        public int endFrame = 130;
        public float shieldSeconds = 4f;
        public float magnetSeconds = 2f;
        public float playerLevel = 0.6f;
        public float charge = 0.5f;
        public float buttonLevel = 0.75f;

        static void Log(string text)
        {
            Debug.Log(Prefix + " " + text + " frame " + Time.frameCount);
        }

        // Its script runs after the race's (a later execution order): the
        // player's racer reports its own charge every frame, and the driver's
        // report comes after it while the driver runs.
        void Update()
        {
            if (Time.frameCount > sendFrame && Time.frameCount < endFrame && player != null)
                ReportCharge();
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

        void ReportCharge()
        {
            EventBus.Broadcast(ChargeMeter.ChargeFraction, charge, RacerTags.PlayerTag);
            EventBus.Broadcast(AbilityButtonMeter.ChargeLevelEvent, player, buttonLevel);
        }

        void FindRacers()
        {
            if (player == null)
                player = RaceSession.PlayerObject;
            if (opponent == null && SingletonBehaviour<RaceSession>.Exists)
            {
                foreach (GameObject racer in SingletonBehaviour<RaceSession>.Instance.racers)
                {
                    if (racer != null && racer != player)
                    {
                        opponent = racer;
                        break;
                    }
                }
            }
        }

        void Send()
        {
            FindRacers();
            if (player == null || opponent == null)
            {
                Debug.LogError(Prefix + " no player racer or no other racer to send for, frame " + Time.frameCount);
                return;
            }
            EventBus.Broadcast(TimedEffect.EffectStarted, player, PowerUpTimerSlot.FirstKind, shieldSeconds);
            Log("shield started");
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, player, playerLevel);
            EventBus.Broadcast(TaggedEventMeter.IndicatorOnEvent, player);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, opponent, 1f);
            Log("meter levels " + player.name + " " + playerLevel.ToString("0.00") + " " + opponent.name + " 1.00");
            ReportCharge();
            Log("charge " + charge.ToString("0.00") + " button " + buttonLevel.ToString("0.00"));
            GameObject hud = GameObject.Find("Race Hud");
            LevelMeter[] levels = hud != null ? hud.transform.GetComponentsInChildren<LevelMeter>(true) : new LevelMeter[0];
            foreach (LevelMeter level in levels)
                level.SetLevel(0.4f);
            Log("sent to " + levels.Length + " level meter(s)");
            // A threat at the first local player's racer; a racer the race
            // made carries no player slot yet.
            PlayerSlot slot = player.GetComponent<PlayerSlot>();
            if (slot == null)
                slot = player.AddComponent<PlayerSlot>();
            if (slot.owner == null)
                slot.owner = new PlayerSlot.Owner { playerIndex = 0 };
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, this, player.GetComponent<RacerController>());
            Log("threat opened");
        }
    }
}
