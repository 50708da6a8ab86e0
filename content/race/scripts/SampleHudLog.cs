using OrvexEngine;

namespace Sample
{
    // Logs what the game's race HUD shows as it changes, for the tests to
    // read: "sample-hud <what> <state> frame <n>" for the ability gauge and
    // button, the proximity markers, the timer slots, the player's and the
    // level meter, the threat warning and the covering overlay, and the
    // gauge's and the button's taps as the game answers them; and where on the screen each of
    // the HUD's and the steering's tap areas lies while it takes taps
    // ("tap area <name> at <left> <bottom> <right> <top>", screen pixels from
    // the bottom left, or "gone"), so that a test can tell a control under a
    // steering thumb.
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
        // Each part's last text with the values it was made of, so that a frame
        // whose values did not change builds no text.
        const long Unknown = -1;
        sealed class Shown
        {
            public long key = Unknown;
            public object token;
            public string text;
        }
        readonly Shown gaugeShown = new Shown(), buttonShown = new Shown(), markersShown = new Shown(),
                       meterShown = new Shown();
        Shown[] slotShown, levelShown;
        string[] slotWhat;
        int[] slotOrders;
        string buttonWhat, buttonId;
        Camera view;
        int screenWidth, screenHeight;
        TapArea[] tapAreas;
        sealed class TapArea
        {
            public Collider area;
            public string what;
            public int left, bottom, right, top;
            public bool shown, noted;
        }

        public void Start()
        {
            gauge = GetComponentInChildren<AbilityGauge>();
            button = FindObjectOfType(typeof(AbilityButtonMeter)) as AbilityButtonMeter;
            proximity = GetComponentInChildren<AIProximityBar>();
            slots = GetComponentsInChildren<PowerUpTimerSlot>(true);
            meter = GetComponentInChildren<TaggedEventMeter>();
            levels = GetComponentsInChildren<LevelMeter>(true);
            threat = GetComponentInChildren<ThreatIndicator>();
            slotShown = NewParts(slots.Length);
            levelShown = NewParts(levels.Length);
            slotWhat = new string[slots.Length];
            slotOrders = new int[slots.Length];
            FindTapAreas();
            if (meter != null)
                Log("player meter follows the racer tagged " + meter.tag);
            EventBus.AddListener(AbilityGauge.AbilityRefusedEvent, this, p => Log("ability refused"));
            EventBus.AddListener(AbilityGauge.AbilityUsedEvent, this, p => Log("ability used"));
            EventBus.AddListener(AbilityGauge.FullEvent, this, p => Log("gauge full"));
            EventBus.AddListener(AbilityButtonMeter.AbilityRefusedEvent, this, p => Log("ability button refused"));
            EventBus.AddListener(AbilityButtonMeter.AbilityUsedEvent, this, p => Log("ability button used"));
        }

        public void LateUpdate()
        {
            if (gauge != null && gauge.gaugeRoot != null)
            {
                bool active = gauge.gaugeRoot.activeInHierarchy;
                if (Changed(gaugeShown, "gauge", Key(active, gauge.progress, 100f)))
                    Note("gauge", (active ? "shown" : "hidden") + " fill " + gauge.progress.ToString("0.00"), gaugeShown);
                if (gauge.chargesLabel != null)
                    Note("gauge charges", gauge.chargesLabel.displayText ?? "none");
            }
            if (button != null && button.trigger != null)
            {
                if (buttonWhat == null || buttonId != button.abilityId)
                {
                    buttonId = button.abilityId;
                    buttonWhat = "ability button " + buttonId;
                }
                // "taps": its tap area is shown; whether a tap uses the
                // ability is the fill's and the charges' say.
                bool taps = button.trigger.gameObject.activeInHierarchy;
                if (Changed(buttonShown, buttonWhat, Key(taps, button.progress, 100f)))
                    Note(buttonWhat, (taps ? "taps" : "waiting") + " fill " + button.progress.ToString("0.00"), buttonShown);
                if (button.chargesLabel != null)
                    Note("ability button charges", button.chargesLabel.displayText ?? "none");
            }
            if (proximity != null && Changed(markersShown, "proximity markers", ShownMarkersKey(), proximity.markers))
                Note("proximity markers", ShownMarkers(), markersShown);
            for (int i = 0; i < slots.Length; ++i)
            {
                PowerUpTimerSlot slot = slots[i];
                if (slotWhat[i] == null || slotOrders[i] != slot.slotOrder)
                {
                    slotOrders[i] = slot.slotOrder;
                    slotWhat[i] = "timer slot " + slot.slotOrder;
                }
                if (Changed(slotShown[i], slotWhat[i], slot.endingAnnounced ? 1 : 0, slot.powerUpKey))
                    Note(slotWhat[i], string.IsNullOrEmpty(slot.powerUpKey) ? "free" : slot.powerUpKey +
                         (slot.endingAnnounced ? " ending" : ""), slotShown[i]);
            }
            if (meter != null && meter.bar != null)
            {
                bool active = meter.bar.gameObject.activeInHierarchy;
                if (Changed(meterShown, "player meter", active ? Key(true, meter.bar.height, 10f) : 0))
                    Note("player meter", active ? "height " + meter.bar.height.ToString("0.0") : "empty", meterShown);
            }
            for (int i = 0; i < levels.Length; ++i)
            {
                LevelMeter level = levels[i];
                if (level.bar == null)
                    continue;
                bool active = level.gameObject.activeInHierarchy;
                if (Changed(levelShown[i], "level meter", active ? Key(true, level.bar.height, 10f) : 0))
                    Note("level meter", active ? "height " + level.bar.height.ToString("0.0") : "hidden", levelShown[i]);
            }
            if (meter != null && meter.indicator != null)
                Note("player meter indicator", meter.indicator.activeInHierarchy ? "shown" : "hidden");
            if (threat != null && threat.warningObject != null)
                Note("threat warning", threat.warningObject.activeInHierarchy ? "shown" : "hidden");
            if (FadeOverlay.Exists)
                Note("fade overlay", OverlayStates[Mathf.Clamp(FadeOverlay.Instance.state, 0, OverlayStates.Length - 1)]);
            NoteTapAreas();
        }

        // The HUD's own tap areas and the race overlay's controls, as the HUD
        // camera sees them.
        void FindTapAreas()
        {
            RaceScreen screen = FindObjectOfType(typeof(RaceScreen)) as RaceScreen;
            view = screen != null ? screen.view : null;
            var found = new System.Collections.Generic.List<TapArea>();
            AddTapAreas(gameObject, found);
            RaceOverlayScreen overlay = FindObjectOfType(typeof(RaceOverlayScreen)) as RaceOverlayScreen;
            if (overlay != null && overlay.controlsObject != null)
                AddTapAreas(overlay.controlsObject, found);
            tapAreas = found.ToArray();
        }

        static void AddTapAreas(GameObject root, System.Collections.Generic.List<TapArea> found)
        {
            foreach (UIItem item in root.GetComponentsInChildren<UIItem>(true))
            {
                Collider area = item.GetComponent<Collider>();
                if (area != null)
                    found.Add(new TapArea { area = area, what = "tap area " + item.name });
            }
        }

        void NoteTapAreas()
        {
            if (view == null)
                return;
            // The view takes the screen's size a frame or so after the level
            // starts: each size is noted before the areas seen in it.
            int width = Mathf.RoundToInt(view.pixelWidth), height = Mathf.RoundToInt(view.pixelHeight);
            bool resized = width != screenWidth || height != screenHeight;
            if (resized)
            {
                screenWidth = width;
                screenHeight = height;
                Log("screen " + width + "x" + height);
            }
            foreach (TapArea tap in tapAreas)
            {
                bool shown = tap.area != null && tap.area.enabled && tap.area.gameObject.activeInHierarchy;
                int left = 0, bottom = 0, right = 0, top = 0;
                if (shown)
                {
                    Bounds bounds = tap.area.bounds;
                    Vector3 low = view.WorldToScreenPoint(bounds.min), high = view.WorldToScreenPoint(bounds.max);
                    left = Mathf.RoundToInt(Mathf.Min(low.x, high.x));
                    right = Mathf.RoundToInt(Mathf.Max(low.x, high.x));
                    bottom = Mathf.RoundToInt(Mathf.Min(low.y, high.y));
                    top = Mathf.RoundToInt(Mathf.Max(low.y, high.y));
                }
                if (!resized && tap.noted && tap.shown == shown && (!shown || (tap.left == left && tap.bottom == bottom &&
                                                                   tap.right == right && tap.top == top)))
                    continue;
                bool wasShown = tap.noted && tap.shown;
                tap.noted = true;
                tap.shown = shown;
                tap.left = left;
                tap.bottom = bottom;
                tap.right = right;
                tap.top = top;
                if (shown)
                    Log(tap.what + " at " + left + " " + bottom + " " + right + " " + top);
                else if (wasShown)
                    Log(tap.what + " gone");
            }
        }

        // The active markers, one bit each (their names do not change); unknown
        // past what the bits hold.
        long ShownMarkersKey()
        {
            ToolkitSprite[] markers = proximity.markers;
            if (markers.Length > 62)
                return Unknown;
            long bits = 1;
            for (int i = 0; i < markers.Length; ++i)
                if (markers[i] != null && markers[i].gameObject.activeInHierarchy)
                    bits |= 2L << i;
            return bits;
        }

        string ShownMarkers()
        {
            var names = new System.Collections.Generic.List<string>();
            foreach (ToolkitSprite marker in proximity.markers)
                if (marker != null && marker.gameObject.activeInHierarchy)
                    names.Add(marker.name);
            return names.Count > 0 ? string.Join(",", names.ToArray()) : "none";
        }

        // A shown flag and a number as the text shows it, rounded to 1/scale,
        // or unknown when the number is too near a rounding edge (or negative,
        // or too large) to tell without formatting it.
        static long Key(bool flag, float value, float scale)
        {
            double scaled = (double)value * scale;
            if (!(value > 0f || (value == 0f && !float.IsNegativeInfinity(1f / value))) || !(scaled < 1e6))
                return Unknown;
            double whole = System.Math.Floor(scaled);
            double part = scaled - whole;
            if (System.Math.Abs(part - 0.5) < 1e-3 + scaled * 1e-6)
                return Unknown;
            return ((long)whole + (part > 0.5 ? 1 : 0)) * 2 + (flag ? 1 : 0) + 2;
        }

        // False when the part's values are those its last text was made of and
        // that text is still the last one noted under its name.
        bool Changed(Shown part, string what, long key, object token = null)
        {
            string last;
            if (key != Unknown && part.text != null && part.key == key && object.Equals(part.token, token) &&
                shown.TryGetValue(what, out last) && ReferenceEquals(last, part.text))
                return false;
            part.key = key;
            part.token = token;
            return true;
        }

        // The part, if given, keeps the text now noted under its name.
        void Note(string what, string state, Shown part = null)
        {
            string last;
            if (!shown.TryGetValue(what, out last) || last != state)
            {
                shown[what] = state;
                Log(what + " " + state);
            }
            if (part != null)
                part.text = shown[what];
        }

        static Shown[] NewParts(int count)
        {
            var parts = new Shown[count];
            for (int i = 0; i < count; ++i)
                parts[i] = new Shown();
            return parts;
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
