using OrvexEngine;

namespace Sample
{
    // Logs what the game's race HUD shows as it changes, for the tests to
    // read: "sample-hud <what> <state> frame <n>" for the ability gauge and
    // button, the proximity markers, the timer slots, the player's and the
    // level meter, the threat warning and the covering overlay, and the
    // gauge's taps as the game answers them.
    public sealed class SampleHudLog : MonoBehaviour
    {
        public const string Prefix = "sample-hud";
        static readonly string[] OverlayStates = { "uncovered", "covering", "covered", "uncovering" };

        AbilityGauge gauge;
        AbilityButtonMeter button;
        AIProximityBar proximity;
        PowerUpTimerSlot[] slots;
        TaggedEventMeter meter;
        LevelMeter[] levels;
        ThreatIndicator threat;
        readonly System.Collections.Generic.Dictionary<string, string> shown =
            new System.Collections.Generic.Dictionary<string, string>();

        public void Start()
        {
            gauge = GetComponentInChildren<AbilityGauge>();
            button = FindObjectOfType(typeof(AbilityButtonMeter)) as AbilityButtonMeter;
            proximity = GetComponentInChildren<AIProximityBar>();
            slots = GetComponentsInChildren<PowerUpTimerSlot>(true);
            meter = GetComponentInChildren<TaggedEventMeter>();
            levels = GetComponentsInChildren<LevelMeter>(true);
            threat = GetComponentInChildren<ThreatIndicator>();
            if (meter != null)
                Log("player meter follows the racer tagged " + meter.tag);
            EventBus.AddListener(AbilityGauge.AbilityRefusedEvent, this, p => Log("ability refused"));
            EventBus.AddListener(AbilityGauge.AbilityUsedEvent, this, p => Log("ability used"));
            EventBus.AddListener(AbilityGauge.FullEvent, this, p => Log("gauge full"));
        }

        public void LateUpdate()
        {
            if (gauge != null && gauge.gaugeRoot != null)
                Note("gauge", (gauge.gaugeRoot.activeInHierarchy ? "shown" : "hidden") + " fill " + gauge.progress.ToString("0.00"));
            if (button != null && button.trigger != null)
                Note("ability button " + button.abilityId, (button.trigger.gameObject.activeInHierarchy ? "ready" : "waiting") +
                     " fill " + button.progress.ToString("0.00"));
            if (proximity != null)
                Note("proximity markers", ShownMarkers());
            foreach (PowerUpTimerSlot slot in slots)
                Note("timer slot " + slot.slotOrder, string.IsNullOrEmpty(slot.powerUpKey) ? "free" : slot.powerUpKey +
                     (slot.endingAnnounced ? " ending" : ""));
            if (meter != null && meter.bar != null)
                Note("player meter", meter.bar.gameObject.activeInHierarchy ? "height " + meter.bar.height.ToString("0.0") : "empty");
            foreach (LevelMeter level in levels)
                if (level.bar != null)
                    Note("level meter", level.gameObject.activeInHierarchy ? "height " + level.bar.height.ToString("0.0") : "hidden");
            if (meter != null && meter.indicator != null)
                Note("player meter indicator", meter.indicator.activeInHierarchy ? "shown" : "hidden");
            if (threat != null && threat.warningObject != null)
                Note("threat warning", threat.warningObject.activeInHierarchy ? "shown" : "hidden");
            if (FadeOverlay.Exists)
                Note("fade overlay", OverlayStates[Mathf.Clamp(FadeOverlay.Instance.state, 0, OverlayStates.Length - 1)]);
        }

        string ShownMarkers()
        {
            var names = new System.Collections.Generic.List<string>();
            foreach (ToolkitSprite marker in proximity.markers)
                if (marker != null && marker.gameObject.activeInHierarchy)
                    names.Add(marker.name);
            return names.Count > 0 ? string.Join(",", names.ToArray()) : "none";
        }

        void Note(string what, string state)
        {
            string last;
            if (shown.TryGetValue(what, out last) && last == state)
                return;
            shown[what] = state;
            Log(what + " " + state);
        }

        void Log(string line)
        {
            Debug.Log(Prefix + " " + line + " frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
