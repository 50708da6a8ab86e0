using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The loader's cloud step from the start scene's cloud settings: the
    // variables they name give the authority file, the secret and the
    // server; the secret never reaches the log.
    [TestFixture]
    public class CloudStartUpSettingsTests
    {
        const string CAVariable = "CLOUD_START_UP_TESTS_CA";
        const string SecretVariable = "CLOUD_START_UP_TESTS_SECRET";
        const string ServerVariable = "CLOUD_START_UP_TESTS_SERVER";
        const string Secret = "not-to-be-logged-7731";
        const string Server = "https://127.0.0.1:45123";

        readonly List<string> trusted = new List<string>();
        readonly List<string> clientTrusts = new List<string>();
        Action<string> savedTrust;
        Action<string> savedClientTrust;
        string savedProbe;
        string savedLinks;
        string savedRegistration;
        GameObject holder;

        [SetUp]
        public void SetUp()
        {
            CloudStartUp.ResetForTests();
            savedTrust = BundleContentHost.TrustCAFile;
            BundleContentHost.TrustCAFile = path => trusted.Add(path);
            savedClientTrust = CloudStartUp.TrustAuthority;
            CloudStartUp.TrustAuthority = path => clientTrusts.Add(path);
            clientTrusts.Clear();
            savedProbe = TimedRoutineFactory.ProbeAddress;
            savedLinks = AccountLinkService.LinksUrl;
            savedRegistration = AccountLinkService.RegistrationUrl;
            CloudSettings.Current = null;
            trusted.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void TearDown()
        {
            LogProbe.LogStop();
            if (holder != null)
                OrvexEngine.Object.DestroyImmediate(holder);
            CloudSettings.Current = null;
            foreach (string variable in new[] { CAVariable, SecretVariable, ServerVariable })
                Environment.SetEnvironmentVariable(variable, null);
            BundleContentHost.TrustCAFile = savedTrust;
            CloudStartUp.TrustAuthority = savedClientTrust;
            TimedRoutineFactory.ProbeAddress = savedProbe;
            AccountLinkService.LinksUrl = savedLinks;
            AccountLinkService.RegistrationUrl = savedRegistration;
            HalveryManager.serverUrlOverride = null;
            CloudStartUp.ResetForTests();
        }

        CloudSettings Place()
        {
            holder = new GameObject("Persistent");
            CloudSettings settings = holder.AddComponent<CloudSettings>();
            settings.clientId = "tests-game";
            settings.caFileVariable = CAVariable;
            settings.secretVariable = SecretVariable;
            settings.serverUrlVariable = ServerVariable;
            return settings;
        }

        static List<string> Logged()
        {
            var lines = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                lines.Add(LogProbe.LogEntryMessage(i));
            return lines;
        }

        [Test]
        public void TheNamedVariablesStartTheCloudAgainstItsServer()
        {
            Place();
            Environment.SetEnvironmentVariable(CAVariable, "cloud-ca.pem");
            Environment.SetEnvironmentVariable(SecretVariable, Secret);
            Environment.SetEnvironmentVariable(ServerVariable, Server);
            CloudStartUp.StartFromSettings();
            Assert.IsTrue(CloudStartUp.IsInitialised);
            Assert.AreEqual("tests-game", HalveryManager.appCredentialsOverride.clientId);
            Assert.AreEqual(Server + "/ping?n=", TimedRoutineFactory.ProbeAddress);
            Assert.AreEqual(Server + "/accountlink" + AccountLinkService.LinksPath, AccountLinkService.LinksUrl);
            CollectionAssert.AreEqual(new[] { "cloud-ca.pem" }, clientTrusts, "the client trusts the cloud's authority");
            CollectionAssert.AreEqual(new[] { "cloud-ca.pem" }, trusted, "and so do the bundles' requests");
            Assert.IsNotNull(LoaderServices.AdsLoggedIn, "the second call tells the loader of the sign-in");
            List<string> logged = Logged();
            CollectionAssert.Contains(logged, CloudStartUp.StartedLine);
            Assert.IsFalse(logged.Exists(line => line.Contains(Secret)), "the secret is never logged");
        }

        // Each case leaves one of the settings' needs unmet.
        [TestCase(false, "cloud-ca.pem", Secret, TestName = "NoCloudSettingsPlaceNoCloud")]
        [TestCase(true, "cloud-ca.pem", null, TestName = "NoSecretStartsNoCloud")]
        [TestCase(true, null, Secret, TestName = "NoAuthorityFileStartsNoCloud")]
        public void WithoutTheSettingsNeedsTheGamePlaysOffline(bool placed, string caFile, string secret)
        {
            if (placed)
                Place();
            Environment.SetEnvironmentVariable(CAVariable, caFile);
            Environment.SetEnvironmentVariable(SecretVariable, secret);
            CloudStartUp.StartFromSettings();
            Assert.IsFalse(CloudStartUp.IsInitialised);
            Assert.AreEqual(savedProbe, TimedRoutineFactory.ProbeAddress, "the game's own probe stays");
            Assert.IsEmpty(trusted);
            Assert.IsEmpty(clientTrusts);
            List<string> logged = Logged();
            Assert.AreEqual(1, logged.FindAll(line => line == CloudStartUp.OfflineLine).Count);
            Assert.IsFalse(logged.Exists(line => line.Contains(Secret)), "the secret is never logged");
        }
    }
}
