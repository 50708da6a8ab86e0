namespace Sample
{
    // The prefix of the sample's own log lines. The start-up's settings are
    // the boot level's data: the game's cloud settings, race launch, text
    // pack source and clock start on its persistent object.
    public static class SampleBoot
    {
        public const string Prefix = "sample-game";
    }
}
