using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The card's picture from the content server: given to its sprite when
    // it arrives, the old one kept and the id logged when it does not.
    [TestFixture]
    public class RemoteImageCardTests
    {
        sealed class RecordingSprite : MonoBehaviour, ITextureSprite
        {
            public Texture texture;
            public int builds;

            public Texture SpriteTexture
            {
                get { return texture; }
                set { texture = value; }
            }

            public void Build()
            {
                ++builds;
            }
        }

        string contentBase;
        GameObject holder;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            contentBase = BundleSettings.ContentBase;
            holder = new GameObject("card");
            holder.SetActive(false);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(holder);
            BundleSettings.ContentBase = contentBase;
            FoundationFixture.Reset();
        }

        RemoteImageCard MakeCard(string id)
        {
            var card = holder.AddComponent<RemoteImageCard>();
            card.cardId = id;
            card.sprite = holder.AddComponent<RecordingSprite>();
            return card;
        }

        [Test]
        public void TheDownloadedPictureGoesToTheSprite()
        {
            using (var host = new ContentHost())
            {
                host.Serve("/cards/c7.png", new byte[] { 1, 2, 3, 4 });
                BundleSettings.ContentBase = host.Url("/");
                RemoteImageCard card = MakeCard("c7");
                var sprite = (RecordingSprite)card.sprite;
                holder.SetActive(true);
                // The script host makes no textures: the sprite is rebuilt
                // with what the download gives.
                Assert.IsTrue(Frames.RunUntil(() => sprite.builds > 0));
                Assert.AreEqual(1, sprite.builds);
                Assert.AreEqual(1, host.Requests("/cards/c7.png"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "no picture"));
            }
        }

        [Test]
        public void AFailedDownloadKeepsThePictureAndLogsTheCard()
        {
            using (var host = new ContentHost())
            {
                host.Serve("/cards/c7.png", "missing").status = 404;
                BundleSettings.ContentBase = host.Url("/");
                RemoteImageCard card = MakeCard("c7");
                var sprite = (RecordingSprite)card.sprite;
                holder.SetActive(true);
                Assert.IsTrue(Frames.RunUntil(() => FoundationFixture.Logged(0, "no picture for card c7") == 1));
                Assert.AreEqual(0, sprite.builds);
                Assert.IsNull(sprite.texture);
            }
        }

        [Test]
        public void AnIdIsEscapedIntoOneFileName()
        {
            BundleSettings.ContentBase = "http://127.0.0.1:9/";
            RemoteImageCard card = MakeCard("../secret?x=1");
            Assert.AreEqual("http://127.0.0.1:9/cards/..%2Fsecret%3Fx%3D1.png", card.Address);
        }
    }
}
