using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Player pictures as textures: the Game Center plug-in's photo bytes
    // decoded, and a destroyed picture reading as none.
    [TestFixture]
    public class SocialPictureTests
    {
        RecordingGameCenter native;
        GameObject host;
        GameCenterManager manager;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            native = new RecordingGameCenter();
            GameCenterManager.Native = native;
            host = new GameObject("StaticUtils");
            manager = host.AddComponent<GameCenterManager>();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            GameCenterManager.Native = new GameCenterNative();
            LoadStepOrder.ResetToDefaults();
            LoaderServices.AuthenticateLocalPlayer = null;
        }

        [Test]
        public void AReadyPhotoBecomesTheFriendsPictureAtItsSize()
        {
            var source = new Texture2D(3, 2);
            native.photos["G2"] = source.EncodeToPNG();
            Object.DestroyImmediate(source);
            manager.SendMessage("FriendsInformation", "[[]][[G2//!!//Bo");
            manager.SendMessage("PhotoInformationReady", "G2");
            Texture2D picture = manager.GetFriend(0).Picture;
            Assert.IsNotNull(picture);
            Assert.AreEqual(3, picture.width);
            Assert.AreEqual(2, picture.height);

            Object.DestroyImmediate(picture);
            Assert.IsNull(manager.GetFriend(0).Picture);
        }
    }
}
