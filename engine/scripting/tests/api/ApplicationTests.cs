using System.IO;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The test player has two levels, "Menu" and "Track One", and starts in level 0.
    [TestFixture]
    public class ApplicationTests
    {
        [TearDown]
        public void StopLogging()
        {
            LogProbe.LogStop();
        }

        [TestCase(40, 16)]
        [TestCase(-3, 0)]
        [TestCase(4, 4)]
        public void ScreenshotSuperSizeIsClamped(int superSize, int recorded)
        {
            Application.CaptureScreenshot("shot.png", superSize);
            Assert.AreEqual(recorded, PlayerProbe.PlayerScreenshotSuperSize());
            Assert.AreEqual(Path.Combine(PlayerProbe.PlayerDocumentsFolder(), "shot.png"), PlayerProbe.PlayerScreenshotPath());
        }

        [TestCase("../escape.png")]
        [TestCase("shots/../../escape.png")]
        [TestCase("/tmp/absolute.png")]
        [TestCase("")]
        [TestCase("folder/")]
        public void ScreenshotNamesStayInsideTheDocumentsFolder(string name)
        {
            Application.CaptureScreenshot("kept.png");
            LogProbe.LogStart();
            Application.CaptureScreenshot(name, 2);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("not a file name inside the user-file folder", LogProbe.LogEntryMessage(0));
            StringAssert.EndsWith("kept.png", PlayerProbe.PlayerScreenshotPath());
        }

        [Test]
        public void ScreenshotSubFoldersAreNormalised()
        {
            Application.CaptureScreenshot("shots/./a/../frame.png");
            Assert.AreEqual(Path.Combine(PlayerProbe.PlayerDocumentsFolder(), "shots/frame.png"),
                            PlayerProbe.PlayerScreenshotPath());
        }

        [TestCase(0, 30)]
        [TestCase(120, 60)]
        [TestCase(45, 45)]
        public void TargetFrameRateReachesTheDisplayLink(int target, int displayRate)
        {
            Application.targetFrameRate = target;
            Assert.AreEqual(target, Application.targetFrameRate);
            Assert.AreEqual(displayRate, PlayerProbe.PlayerDisplayLinkRate());
        }

        [Test]
        public void LevelQueries()
        {
            Assert.AreEqual(2, Application.levelCount);
            PlayerProbe.PlayerSetLoadedLevel(1);
            Assert.AreEqual(1, Application.loadedLevel);
            Assert.AreEqual("Track One", Application.loadedLevelName);
            PlayerProbe.PlayerSetLoadedLevel(0);
            Assert.AreEqual("Menu", Application.loadedLevelName);
            Assert.AreEqual(0f, Application.GetStreamProgressForLevel(-1));
            Assert.AreEqual(0f, Application.GetStreamProgressForLevel(2));
            Assert.AreEqual(1f, Application.GetStreamProgressForLevel(1));
            Assert.IsTrue(Application.CanStreamedLevelBeLoaded(1));
            Assert.IsTrue(Application.CanStreamedLevelBeLoaded("track one"));
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded("Desert"));
        }

        [Test]
        public void PlatformFacts()
        {
            Assert.AreEqual(8, Application.platform);
            Assert.IsTrue(Application.isMobilePlatform);
            Assert.IsFalse(Application.isConsolePlatform);
            Assert.IsTrue(Application.isPlayer);
            Assert.IsTrue(Application.isPlaying, "a player has no edit mode");
            Assert.IsFalse(Application.isWebPlayer);
        }

        [Test]
        public void UserAuthorizationFlow()
        {
            const UserAuthorization ConsentFree = (UserAuthorization)4;
            Assert.IsTrue(Application.HasUserAuthorization((UserAuthorization)0));
            Assert.IsFalse(Application.HasUserAuthorization(ConsentFree));

            AsyncOperation first = Application.RequestUserAuthorization(ConsentFree);
            Assert.IsNotNull(first);
            Assert.AreEqual(ConsentFree, Application.GetUserAuthorizationRequestMode());

            LogProbe.LogStart();
            Assert.IsNotNull(Application.RequestUserAuthorization(ConsentFree));
            Assert.AreEqual("A RequestUserAuthorization is already pending.", LogProbe.LogEntryMessage(0));
            Assert.AreEqual(ConsentFree, Application.GetUserAuthorizationRequestMode());

            Application.ReplyToUserAuthorizationRequest(true);
            Assert.AreEqual((UserAuthorization)0, Application.GetUserAuthorizationRequestMode());
            Assert.IsTrue(Application.HasUserAuthorization(ConsentFree));
        }

        [Test]
        public void AScriptCannotGrantWhatNeedsTheUsersConsent()
        {
            Application.RequestUserAuthorization(UserAuthorization.WebCam | UserAuthorization.Microphone);
            LogProbe.LogStart();
            Application.ReplyToUserAuthorizationRequest(true);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("need the user's own consent", LogProbe.LogEntryMessage(0));
            Assert.AreEqual((UserAuthorization)0, Application.GetUserAuthorizationRequestMode());
            Assert.IsFalse(Application.HasUserAuthorization(UserAuthorization.WebCam));
            Assert.IsFalse(Application.HasUserAuthorization(UserAuthorization.Microphone));
        }

        [TestCase("https://example.com/page?a=1&b=2", true)]
        [TestCase("HTTP://example.com/", true)]
        [TestCase("mailto:someone@example.com", true)]
        [TestCase("file:///etc/passwd", false)]
        [TestCase("javascript:alert(1)", false)]
        [TestCase("https://example.com/\n--flag", false)]
        [TestCase("example.com", false)]
        public void OpenURLHandsOnlyWebAndMailLinksToTheSystem(string url, bool opened)
        {
            int before = PlayerProbe.PlayerOpenedURLCount();
            LogProbe.LogStart();
            Application.OpenURL(url);
            Assert.AreEqual(opened ? before + 1 : before, PlayerProbe.PlayerOpenedURLCount());
            Assert.AreEqual(opened ? 0 : 1, LogProbe.LogEntryCount());
            if (opened)
                Assert.AreEqual(url, PlayerProbe.PlayerLastOpenedURL());
        }

        [Test]
        public void LogCallbackReceivesEntriesUntilRemoved()
        {
            string seen = null;
            LogType seenType = LogType.Exception;
            Application.RegisterLogCallback((message, trace, type) => { seen = message; seenType = type; });
            Debug.LogWarning("to the handler");
            Assert.AreEqual("to the handler", seen);
            Assert.AreEqual(LogType.Warning, seenType);
            Application.RegisterLogCallback(null);
            Debug.Log("not seen");
            Assert.AreEqual("to the handler", seen);
        }

        [Test]
        public void QuitReachesThePlayerAndCanBeCancelled()
        {
            Assert.IsFalse(PlayerProbe.PlayerQuitRequested());
            Application.Quit();
            Assert.IsTrue(PlayerProbe.PlayerQuitRequested());
            Application.CancelQuit();
            Assert.IsFalse(PlayerProbe.PlayerQuitRequested());
        }
    }
}
