// The two feature-flag enumerations a track plan is keyed by. Their users
// name the meanings; the plan only keeps one flag per value.
public enum TrackPlanFeature
{
    Feature0 = 0,
    Feature1,
    Feature2,
    Feature3,
    Feature4,
    Feature5,
    Feature6,
    Feature7,
    Feature8,
    Feature9,
}
