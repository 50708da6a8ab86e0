using NUnit.Framework;

namespace HalveryCloud.Tests
{
    // The identity server's address: an https override (a local cloud on a
    // port of its own) takes the place of every environment's built-in one;
    // anything else leaves the built-in ones.
    [TestFixture]
    public class HalveryServerAddressTests
    {
        string[] builtIn;

        [SetUp]
        public void KeepAddresses()
        {
            builtIn = (string[])HalveryManager.serverUrls.Clone();
            HalveryManager.serverUrls[0] = "https://live.example/api";
            HalveryManager.serverUrls[1] = "https://staging.example/api";
            HalveryManager.serverUrls[2] = "https://development.example/api";
        }

        [TearDown]
        public void RestoreAddresses()
        {
            HalveryManager.serverUrlOverride = null;
            builtIn.CopyTo(HalveryManager.serverUrls, 0);
        }

        [TestCase(null, 0, "https://live.example/api")]
        [TestCase("", 1, "https://staging.example/api")]
        [TestCase("http://127.0.0.1:40001/api", 2, "https://development.example/api")]
        [TestCase("127.0.0.1:40001/api", 0, "https://live.example/api")]
        [TestCase("https://127.0.0.1:40001/api", 0, "https://127.0.0.1:40001/api")]
        [TestCase("https://127.0.0.1:40001/api", 1, "https://127.0.0.1:40001/api")]
        [TestCase("https://127.0.0.1:40001/api", 2, "https://127.0.0.1:40001/api")]
        public void AnHttpsOverrideReplacesEveryEnvironmentsAddress(string address, int environment, string expected)
        {
            HalveryManager.serverUrlOverride = address;
            var settings = new HalveryAppSettings();
            settings.environment = (HalveryAppSettings.Environment)environment;
            IdentityParams parameters = HalveryManager.MakeIdentityParams(settings, new HalveryAppCredentials());
            Assert.AreEqual(expected, parameters.serverUrl);
        }
    }
}
