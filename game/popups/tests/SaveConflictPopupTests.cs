using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The menu's conflict presenter: it stands in the foundation's slot while
    // it is there, and asks nothing when the two saves leave nothing to choose.
    [TestFixture]
    public class SaveConflictPopupTests : PopupTest
    {
        static readonly DateTime Earlier = new DateTime(2026, 5, 4, 10, 0, 0);
        static readonly DateTime Later = new DateTime(2026, 5, 4, 11, 0, 0);
        GameObject host;
        SaveConflictPopup popup;

        [SetUp]
        public void Begin()
        {
            CloudSaveSwitch.ResetForTests();
            host = objects.Make("CloudSave");
            popup = host.AddComponent<SaveConflictPopup>();
        }

        [TearDown]
        public void End()
        {
            FoundationServices.ConflictPopup = null;
        }

        static ConflictChoiceData Data(int localCoins, DateTime localTime, int cloudCoins, DateTime cloudTime)
        {
            return new ConflictChoiceData(localCoins, 2, 3, "me", "rider_default", localTime, cloudCoins, 2, 3, "me",
                                          "rider_default", cloudTime);
        }

        int Choose(ConflictChoiceData data)
        {
            data.choice = -1;
            Assert.IsTrue(FoundationFixture.RunToEnd(popup.Show(data)));
            return data.choice;
        }

        [Test]
        public void ItFillsTheSlotWhileItIsThere()
        {
            Assert.AreSame(popup, FoundationServices.ConflictPopup);
            Assert.IsTrue(popup.Exists);
            host.SetActive(false);
            Assert.IsNull(FoundationServices.ConflictPopup);
            Assert.IsFalse(popup.Exists);
            host.SetActive(true);
            Assert.AreSame(popup, FoundationServices.ConflictPopup);
        }

        [Test]
        public void OfTwoSavesWithTheSameProgressTheLaterStaysWithoutAQuestion()
        {
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(253, Earlier, 253, Earlier)));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the cloud's copy is this device's save"));
            Assert.AreEqual(SaveConflictPopup.TakeCloud, Choose(Data(253, Earlier, 253, Later)));
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(253, Later, 253, Earlier)));
            Assert.AreEqual(0, FoundationFixture.Logged(3, "Cloud save: asking"));
            // The later one is this device's own save since it loaded: kept, the menu not reloaded.
            CloudSaveSwitch.RecordSent(Later);
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(253, Earlier, 253, Later)));
            Assert.AreEqual(2, FoundationFixture.Logged(3, "the cloud's copy is this device's save"));
        }

        [Test]
        public void ACloudSaveThisDeviceWroteBeforeItsLaterOneGivesWay()
        {
            CloudSaveSwitch.RecordSent(Earlier);
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(259, Later, 256, Earlier)));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the cloud holds an earlier save of this device"));
            // Another device's save: asked.
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(259, Later, 256, Earlier.AddMinutes(1))));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Cloud save: asking"));
        }

        [Test]
        public void AKeptSaveIsRememberedAsTheOneTheCloudGets()
        {
            DateTime stored = new DateTime(2026, 5, 4, 12, 30, 5);
            PersistentDataSerialization.SetString(SaveKeys.SaveTime, SaveDates.Format(stored));
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(253, Earlier, 253, Earlier)));
            Assert.IsTrue(CloudSaveSwitch.IsOwnSave(stored), "the stored save time, which the cloud gets");
            Assert.AreEqual(SaveConflictPopup.TakeCloud, Choose(Data(253, Earlier, 253, Later)));
            Assert.IsFalse(CloudSaveSwitch.IsOwnSave(Later), "a save taken from the cloud is not this device's");
        }

        [Test]
        public void OtherProgressIsAskedForAndNothingShownKeepsThisDevicesSave()
        {
            // The tests have no "Popups/SaveConflict" prefab: the popup cannot be shown.
            Assert.AreEqual(ConflictChoiceData.KeepLocal, Choose(Data(253, Earlier, 256, Later)));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Cloud save: asking, this device 253 saved 2026-05-04 10:00:00, " +
                                                            "cloud 256 saved 2026-05-04 11:00:00"));
            Assert.AreEqual(0, manager.entries.Count);
        }
    }
}
