using OrvexEngine;

// A computer racer's driver, as the roster hands it a screen's settings:
// its speed bias and its decision profile.
public interface IRacerSettingsTarget
{
    void ApplySettings(float speedBias, RacerTuning profile);
}
