using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's store becomes the cloud plug-in once signed in with a popup
    // to ask: the save is written in its forms first, writes wait for the
    // cloud's first read, and a cloud without a save gets the whole save.
    [TestFixture]
    public class CloudSaveSwitchTests
    {
        sealed class AlwaysThere : IConflictPopup
        {
            public int shown;
            public bool Exists { get { return true; } }

            public IEnumerator Show(ConflictChoiceData data)
            {
                ++shown;
                data.choice = ConflictChoiceData.KeepLocal;
                yield break;
            }
        }

        sealed class WaitingPopup : IConflictPopup
        {
            public int? answer;
            public bool Exists { get { return true; } }

            public IEnumerator Show(ConflictChoiceData data)
            {
                while (answer == null)
                    yield return null;
                data.choice = answer.Value;
            }
        }

        // The plug-in: a cloud account only from its set-up on, and nothing
        // sent to the cloud before a read has reached it.
        sealed class PluginStore : ICloudKeyValueStore
        {
            public readonly TestCloudKeyValueStore inner;
            readonly System.Func<bool> cloudRead;
            public PluginStore(TestCloudKeyValueStore inner, System.Func<bool> cloudRead)
            {
                this.inner = inner;
                this.cloudRead = cloudRead;
            }

            void Write(System.Action write)
            {
                ++writes;
                bool available = inner.available;
                if (!cloudRead())
                    inner.available = false;
                write();
                inner.available = available;
            }

            public void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback)
            {
                inner.available = true;
                inner.SetUp(initCallback, conflictCallback);
            }

            public int writes;
            public void SetInt(string key, int value) { Write(() => inner.SetInt(key, value)); }
            public void SetFloat(string key, double value) { Write(() => inner.SetFloat(key, value)); }
            public void SetString(string key, string value) { Write(() => inner.SetString(key, value)); }
            public int GetInt(string key) { return inner.GetInt(key); }
            public double GetFloat(string key) { return inner.GetFloat(key); }
            public string GetString(string key) { return inner.GetString(key); }
            public bool GetAvailability() { return inner.available; }
            public void OverwriteWithLocal() { inner.OverwriteWithLocal(); }
            public void OverwriteWithUbiquitous(string json) { inner.OverwriteWithUbiquitous(json); }
        }

        bool signedIn;
        int firstRead;
        TestCloudKeyValueStore cloud;
        PluginStore plugin;
        ICloudKeyValueStore before;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            CloudSaveSwitch.ResetForTests();
            cloud = FoundationFixture.Cloud;
            cloud.available = false;
            Assert.IsTrue(FoundationFixture.RunToEnd(new SaveLoadStep().LoadRoutine()));
            before = FoundationServices.CloudKeyValue;
            plugin = new PluginStore(cloud, () => firstRead == 1);
            CloudSaveSwitch.MakeStore = () => plugin;
            CloudSaveSwitch.FirstRead = () => firstRead;
            signedIn = false;
            firstRead = 0;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            firstRead = 1;
            Frames.Run(2);
            CloudSaveSwitch.ResetForTests();
            FoundationFixture.Reset();
        }

        string CloudKey(string key)
        {
            return SavedValueScrambler.HashedKey(key);
        }

        [Test]
        public void NothingChangesBeforeTheSignInAndThePopupThenWritesWaitForTheCloudsRead()
        {
            CloudSaveSwitch.Begin(() => signedIn);
            Frames.Run(5);
            Assert.AreSame(before, FoundationServices.CloudKeyValue, "not signed in");
            signedIn = true;
            Frames.Run(5);
            Assert.AreSame(before, FoundationServices.CloudKeyValue, "no popup to ask with");
            int setUps = cloud.setUpCount;
            FoundationServices.ConflictPopup = new AlwaysThere();
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            Assert.AreEqual(setUps + 1, cloud.setUpCount);
            Assert.IsTrue(PersistentDataSerialization.Availability);
            CollectionAssert.IsEmpty(cloud.cloud, "written in the plug-in's forms before it had the account");

            SaveManager.Data.SetCounterA(SaveManager.Data.counterA + 40);
            SaveManager.Save();
            Frames.Run(5);
            CollectionAssert.IsEmpty(cloud.cloud, "held from the cloud while its copy is read");
            Assert.AreEqual(SaveManager.Data.counterA, PersistentDataSerialization.GetInt(SaveKeys.CounterA),
                            "kept on the device meanwhile");

            firstRead = 1;
            Assert.IsTrue(Frames.RunUntil(() => cloud.cloud.Count > 0));
            Assert.AreEqual((long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)), cloud.cloud[CloudKey(SaveKeys.CounterA)]);
            Assert.AreEqual(SaveManager.Data.counterA, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the cloud held no save of this account"));

            SaveManager.Data.SetCounterA(SaveManager.Data.counterA + 1);
            SaveManager.Save();
            Assert.AreEqual((long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)), cloud.cloud[CloudKey(SaveKeys.CounterA)],
                            "writes go on to the cloud");
            Assert.AreEqual(SaveManager.Data.counterA, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            System.DateTime saved;
            Assert.IsTrue(SaveDates.TryParse(PersistentDataSerialization.GetString(SaveKeys.SaveTime), out saved));
            Assert.IsTrue(CloudSaveSwitch.IsOwnSave(saved), "this device's save times are kept");
            Assert.IsFalse(CloudSaveSwitch.IsOwnSave(saved.AddSeconds(-30)));
            Assert.IsTrue(PlayerPrefs.HasKey(CloudSaveSwitch.SentSaveTimesKey));
            Assert.IsFalse(cloud.cloud.ContainsKey(CloudSaveSwitch.SentSaveTimesKey), "kept on the device only");
        }

        // A fresh device's start meets a cloud copy that does not parse: its
        // save never goes over it unasked.
        [Test]
        public void ACloudCopyThatCannotBeReadIsNeverWrittenOverUnasked()
        {
            var popup = new WaitingPopup();
            FoundationServices.ConflictPopup = popup;
            signedIn = true;
            CloudSaveSwitch.Begin(() => signedIn);
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            int overwrites = cloud.overwriteWithLocalCount;
            firstRead = CloudSaveSwitch.ReadUnreadable;
            Frames.Run(3);
            Assert.IsTrue(ConflictHandler.PendingConflict, "the player is asked");
            Assert.IsFalse(CloudSaveSwitch.SaveInCloud());
            SaveManager.Data.SetCounterA(900);
            SaveManager.Save();
            CollectionAssert.IsEmpty(cloud.cloud, "nothing of this device's went up");
            Assert.AreEqual(overwrites, cloud.overwriteWithLocalCount);
            popup.answer = ConflictChoiceData.KeepLocal;
            Assert.IsTrue(Frames.RunUntil(() => !ConflictHandler.PendingConflict));
            Assert.AreEqual(overwrites + 1, cloud.overwriteWithLocalCount, "kept by the player's choice");
        }

        // What waits for the save to be in the cloud (a gift's erasure) waits
        // from the first frame: before the switch has begun, while it waits
        // for the sign-in, while the cloud's storage fails, until it is read.
        [Test]
        public void NoSaveIsInTheCloudUntilTheSwitchHasReadTheCloud()
        {
            CloudSaveSwitch.CloudHasUnsent = () => false;
            Assert.IsFalse(CloudSaveSwitch.SaveInCloud(), "the switch has not begun");
            CloudSaveSwitch.Begin(() => signedIn);
            Frames.Run(3);
            Assert.IsFalse(CloudSaveSwitch.SaveInCloud(), "not signed in yet");
            signedIn = true;
            FoundationServices.ConflictPopup = new AlwaysThere();
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            firstRead = CloudSaveSwitch.ReadFailed;
            Frames.Run(3);
            Assert.IsFalse(CloudSaveSwitch.SaveInCloud(), "the cloud's storage fails");
            firstRead = CloudSaveSwitch.ReadDone;
            Assert.IsTrue(Frames.RunUntil(() => CloudSaveSwitch.SaveInCloud()), "read, and the save copied there");
        }

        [Test]
        public void ASecondBeginDoesNothingAndAFreshSaveIsSaidToBeNew()
        {
            FoundationServices.ConflictPopup = new AlwaysThere();
            signedIn = true;
            int setUps = cloud.setUpCount;
            CloudSaveSwitch.Begin(() => signedIn);
            CloudSaveSwitch.Begin(() => signedIn);
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            firstRead = 1;
            Frames.Run(3);
            Assert.AreEqual(setUps + 1, cloud.setUpCount);
            Assert.IsTrue(CloudSaveSwitch.DeviceHadNoSave, "the fixture's save was made on this run");
        }

        [Test]
        public void ASaveMadeWhileTheReadWasOutGoesUpWhenThePlayerKeepsThisDevicesSave()
        {
            var popup = new WaitingPopup();
            FoundationServices.ConflictPopup = popup;
            signedIn = true;
            CloudSaveSwitch.Begin(() => signedIn);
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            SaveManager.Data.SetCounterA(700);
            SaveManager.Save();
            // The read finds another device's save.
            cloud.ChangeFromOutside("{\"" + CloudKey(SaveKeys.CounterA) + "\": 5}");
            firstRead = 1;
            Frames.Run(3);
            Assert.IsTrue(ConflictHandler.PendingConflict);
            CollectionAssert.DoesNotContain(cloud.cloud.Values, (object)(long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)));
            int writes = plugin.writes;
            popup.answer = ConflictChoiceData.KeepLocal;
            Assert.IsTrue(Frames.RunUntil(() => !ConflictHandler.PendingConflict));
            Frames.Run(2);
            Assert.Greater(plugin.writes, writes, "the save is written again in the plug-in's forms");
            Assert.AreEqual(700, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.AreEqual((long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)), cloud.cloud[CloudKey(SaveKeys.CounterA)],
                            "the save made while the read was out reached the cloud");
        }

        [Test]
        public void AfterAReadThatFailsOrNeverEndsTheSavesStayOnTheDeviceUntilTheCloudIsRead()
        {
            FoundationServices.ConflictPopup = new AlwaysThere();
            signedIn = true;
            CloudSaveSwitch.ReadTimeoutSeconds = 0.2f;
            CloudSaveSwitch.Begin(() => signedIn);
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            SaveManager.Data.SetCounterA(321);
            SaveManager.Save();
            float until = Time.realtimeSinceStartup + 0.4f;
            Assert.IsTrue(Frames.RunUntil(() => Time.realtimeSinceStartup > until, 100000));
            Frames.Run(2);
            Assert.AreEqual(1, FoundationFixture.Logged(2, "the cloud's copy could not be read"));
            Assert.AreEqual(321, PersistentDataSerialization.GetInt(SaveKeys.CounterA), "the save made meanwhile");
            SaveManager.Data.SetCounterA(322);
            SaveManager.Save();
            Assert.AreEqual(322, PersistentDataSerialization.GetInt(SaveKeys.CounterA), "saves go on on the device");
            CollectionAssert.IsEmpty(cloud.cloud, "the cloud's save is still unknown");

            // A later read finds the cloud empty: the whole save goes there.
            firstRead = 1;
            Assert.IsTrue(Frames.RunUntil(() => cloud.cloud.ContainsKey(CloudKey(SaveKeys.CounterA))));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the cloud's copy was read at last"));
            Assert.AreEqual((long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)), cloud.cloud[CloudKey(SaveKeys.CounterA)]);
            Assert.AreEqual(322, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.IsFalse(ConflictHandler.PendingConflict);
        }

        [Test]
        public void ACloudSaveFoundAfterAFailedReadIsOfferedAndNotOverwritten()
        {
            var popup = new WaitingPopup();
            FoundationServices.ConflictPopup = popup;
            signedIn = true;
            firstRead = 2;
            CloudSaveSwitch.Begin(() => signedIn);
            Assert.IsTrue(Frames.RunUntil(() => FoundationServices.CloudKeyValue == plugin));
            Frames.Run(3);
            Assert.AreEqual(1, FoundationFixture.Logged(2, "the cloud's copy could not be read"));
            SaveManager.Data.SetCounterA(900);
            SaveManager.Save();
            Frames.Run(3);
            CollectionAssert.IsEmpty(cloud.cloud);

            // The read reaches the cloud at last: another device's save is there.
            int writes = plugin.writes;
            cloud.cloud[CloudKey(SaveKeys.CounterA)] = 5L;
            cloud.ChangeFromOutside("{\"" + CloudKey(SaveKeys.CounterA) + "\": 5}");
            firstRead = 1;
            Frames.Run(5);
            Assert.IsTrue(ConflictHandler.PendingConflict, "the player is asked");
            Assert.AreEqual(writes, plugin.writes, "nothing written over the cloud's save meanwhile");
            Assert.AreEqual(5L, cloud.cloud[CloudKey(SaveKeys.CounterA)]);
            Assert.AreEqual(0, FoundationFixture.Logged(3, "the cloud's copy was read at last"));

            popup.answer = ConflictChoiceData.KeepLocal;
            Assert.IsTrue(Frames.RunUntil(() => !ConflictHandler.PendingConflict));
            Frames.Run(2);
            Assert.AreEqual(900, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
            Assert.AreEqual((long)PlayerPrefs.GetInt(CloudKey(SaveKeys.CounterA)), cloud.cloud[CloudKey(SaveKeys.CounterA)],
                            "this device's save went up once the player kept it");
        }
    }
}
