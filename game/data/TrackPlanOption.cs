public enum TrackPlanOption
{
    Option0 = 0,
    Option1,
    Option2,
    Option3,
    Option4,
    Option5,
    Option6,
    Option7,
    Option8,
}
