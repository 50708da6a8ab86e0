// The event-wired tagged meter: the racer meter events drive the base's handlers.
public class TaggedEventMeter : TaggedMeterBar
{
    // [GameObject racer, float level]
    public const string MeterLevelEvent = "HudMeterLevel";
    // [GameObject racer]
    public const string IndicatorOnEvent = "HudMeterIndicatorOn";
    public const string IndicatorOffEvent = "HudMeterIndicatorOff";
    public const string MeterCancelledEvent = "HudMeterCancelled";

    public override void Start()
    {
        EventBus.AddListener(MeterLevelEvent, this, OnFill);
        EventBus.AddListener(IndicatorOnEvent, this, OnShowIndicator);
        EventBus.AddListener(IndicatorOffEvent, this, OnHideIndicator);
        EventBus.AddListener(MeterCancelledEvent, this, OnHideIndicator);
        EventBus.AddListener(RaceSession.RaceStarted, this, OnRaceStarted);
    }
}
