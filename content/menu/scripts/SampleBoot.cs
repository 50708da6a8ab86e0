using OrvexEngine;

namespace Sample
{
    // The sample's start-up settings, on the boot level's persistent object
    // beside the start-up loader: every address it could reach is on this
    // machine (the text pack's answers at once, so the shipped copy is read)
    // and the price catalogue is read among the load steps.
    public sealed class SampleBoot : MonoBehaviour
    {
        public const string Prefix = "sample-game";
        // The race the menu's launch starts when the launch names none.
        public const string RaceLevel = "SampleRace";
        // Nothing listens there: a request that slips through fails at once.
        public const string LocalAddress = "http://127.0.0.1:9/";

        public void Awake()
        {
            SampleClock.FromEnvironment();
            SampleContentHost.FromEnvironment();
            GameUtility.TextPackUrl = LocalAddress + "texts/textpack.zip";
            LoaderServices.StartCloudServices = SampleCloud.StartCloudServices;
            RaceLaunchServices.Current = new LevelRaceLaunch(RaceLevel);
            // The device's Twitter account: its friends are checked after the steps.
            LoaderServices.TwitterHasAccountAccess = Twitter.HasTwitterAccess;
            LoaderServices.TwitterCheckFriends = Twitter.CheckFriends;
            // The shop's and the rider screen's prices (the text pack's "prices").
            LoadStepOrder.Set(LoadStepOrder.GameComponentA, () => PriceCatalogue.Instance);
            // The mystery boxes' prizes (the text pack's "mystery_boxes").
            LoadFollowUps.Set(LoadFollowUps.MysteryBox, LoadFollowUps.MysteryBoxChannel,
                              () => MysteryBoxManager.Instance.LoadRoutine());
            // The game's tutorial: a fresh save's first race is its race.
            LoadStepOrder.Set(LoadStepOrder.Tutorial, () => Tutorial.Startup);
        }
    }
}
