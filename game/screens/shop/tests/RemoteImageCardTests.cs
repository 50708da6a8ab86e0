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

        // Single quotes stand for double quotes. The spring cup's two bands
        // name a board the catalogue holds and a hat it does not (yet).
        const string Events = @"{
            'pairs': { 'spring_cup': { 'items': [ { '1': 'board_gold' }, { '2': 'hat_silver' } ] } },
            'ranges': { 'cup': { 'min': [ { '1': '100' }, { '2': '0' } ],
                                 'max': [ { '1': '1000' }, { '2': '99' } ] } },
            'windows': { 'spring_cup': { 'start': '2026-03-01 00:00:00', 'end': '2026-03-20 00:00:00',
                                         'detail': 'spring', 'rangeTable': 'cup' } }
        }";

        sealed class PlainPart : MonoBehaviour
        {
        }

        string contentBase;
        GameObject holder;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TimedEventCatalog.Reset();
            OwnableCatalog.Reset();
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
            TimedEventCatalog.Reset();
            OwnableCatalog.Reset();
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
                Assert.AreEqual(1, FoundationFixture.Logged(3, "RemoteImageCard: card c7 shows its picture"));
            }
        }

        [Test]
        public void ACardWithoutASpriteForThePictureSaysSo()
        {
            using (var host = new ContentHost())
            {
                host.Serve("/cards/c7.png", new byte[] { 1, 2, 3, 4 });
                BundleSettings.ContentBase = host.Url("/");
                int said = 0;
                foreach (bool none in new[] { true, false })
                {
                    ++said;
                    RemoteImageCard card = MakeCard("c7");
                    card.sprite = none ? null : holder.AddComponent<PlainPart>();
                    holder.SetActive(true);
                    Assert.IsTrue(Frames.RunUntil(() => FoundationFixture.Logged(0, "card c7 has no sprite to show its picture") == said),
                                  none ? "no sprite" : "a sprite of no texture and no renderer");
                    Assert.AreEqual(0, FoundationFixture.Logged(3, "shows its picture"));
                    holder.SetActive(false);
                    OrvexEngine.Object.DestroyImmediate(card);
                }
            }
        }

        [Test]
        public void AnEventCardKnowsTheRewardsTheCatalogueHoldsAndReadsThemAgainOnAnUnlock()
        {
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument(Events.Replace('\'', '"')));
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "board_gold" });
            BundleSettings.ContentBase = "http://127.0.0.1:9/";
            RemoteImageCard card = MakeCard("spring_cup");
            holder.SetActive(true);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "board_gold" }, card.rewardNames);

            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "hat_silver" });
            EventBus.Broadcast(OwnableCatalog.ItemUnlockedEvent, "hat_silver");
            CollectionAssert.AreEquivalent(new[] { "board_gold", "hat_silver" }, card.rewardNames);

            OrvexEngine.Object.DestroyImmediate(card);
            EventBus.Broadcast(OwnableCatalog.ItemUnlockedEvent, "hat_silver");
            Assert.AreEqual(0, FoundationFixture.Logged(0, "Timed events"));
        }

        [Test]
        public void ACardOfNoEventHasNoRewardsAndAsksNothingThatLogs()
        {
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument(Events.Replace('\'', '"')));
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "board_gold" });
            BundleSettings.ContentBase = "http://127.0.0.1:9/";
            foreach (string id in new[] { "featured_board", "", null })
            {
                RemoteImageCard card = MakeCard(id);
                holder.SetActive(true);
                Frames.Run(1);
                CollectionAssert.IsEmpty(card.rewardNames, "card " + id);
                holder.SetActive(false);
                OrvexEngine.Object.DestroyImmediate(card);
            }
            Assert.AreEqual(0, FoundationFixture.Logged(0, "Timed events"));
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
