using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class LoadoutCheckTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            RaceSession.Settings = new RaceSettings();
        }

        [TearDown]
        public void End()
        {
            RaceSession.Settings = new RaceSettings();
            RaceState.Reset();
        }

        // first, second selection, setup name -> accepted, setup in the race
        [TestCase("rider", "board", "sprint", true, "sprint")]
        [TestCase("rider", "board", "", true, PlayerSaveData.DefaultSelectionName)]
        [TestCase("rider", null, "sprint", false, null)]
        [TestCase(null, "board", "sprint", false, null)]
        public void BothSavedSelectionsPutTheSetupAndLoadoutIntoTheRace(string first, string second, string setup,
                                                                       bool accepted, string raceSetup)
        {
            SaveManager.Data.selectedItemIds = new[] { first, second };
            RaceState.uiFlag = true;
            Assert.AreEqual(accepted, LoadoutCheck.CheckSecondSelection(setup, true));
            Assert.IsFalse(RaceState.uiFlag, "the race state is reset either way");
            Assert.AreEqual(raceSetup, RaceSession.Settings.trackSet);
            if (accepted)
            {
                Assert.AreEqual(first, RaceSession.Settings.loadout.firstDefinitionId);
                Assert.AreEqual(second, RaceSession.Settings.loadout.secondDefinitionId);
            }
        }
    }
}
