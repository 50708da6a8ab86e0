using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ScreenBaseTests
    {
        readonly TestObjects made = new TestObjects();
        SpriteCollection atlas;

        [SetUp]
        public void Begin()
        {
            atlas = Make("atlas").AddComponent<SpriteCollection>();
            atlas.textures = new[] { new Texture2D(2, 2) };
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            ScreenBase.AtlasUseCounts.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        // A screen whose sprites (two of them here) all draw from the atlas.
        ScreenBase Screen(string name)
        {
            GameObject root = Make(name);
            for (int i = 0; i < 2; ++i)
            {
                var child = new GameObject(name + " sprite" + i);
                child.transform.parent = root.transform;
                child.AddComponent<ToolkitSprite>().collection = atlas;
            }
            return root.AddComponent<ScreenBase>();
        }

        [Test]
        public void ASharedAtlasIsUnloadedOnlyWhenTheLastScreenGoes()
        {
            Texture2D texture = atlas.textures[0];
            ScreenBase first = Screen("first");
            ScreenBase second = Screen("second");
            CollectionAssert.AreEqual(new[] { atlas }, first.sharedAtlases);
            Assert.AreEqual(2, ScreenBase.AtlasUseCounts[atlas]);

            first.OnDestroy();
            Assert.AreEqual(1, ScreenBase.AtlasUseCounts[atlas]);
            Assert.IsTrue(texture);

            second.OnDestroy();
            Assert.AreEqual(0, ScreenBase.AtlasUseCounts[atlas]);
            Assert.IsFalse(texture, "the texture is unloaded");
        }

        // The menu left for a race and made again after it: the collection
        // still names the textures it unloaded, so textures of the game's data
        // load again for the new screen's sprites instead of leaving them bare.
        [Test]
        public void AnAtlasUnloadedWithItsLastScreenStillNamesItsTexturesForTheNextOne()
        {
            Texture2D texture = atlas.textures[0];
            Screen("menu").OnDestroy();
            Assert.AreEqual(0, ScreenBase.AtlasUseCounts[atlas]);
            Assert.IsFalse(texture, "the texture is unloaded");

            Screen("menu after the race");
            Assert.AreEqual(1, ScreenBase.AtlasUseCounts[atlas]);
            Assert.AreEqual(1, atlas.textures.Length);
            Assert.AreSame(texture, atlas.textures[0]);
            Assert.AreSame(texture, atlas.GetTexture(1));
        }

        [Test]
        public void AScreenTornDownTwiceCountsOutOnce()
        {
            ScreenBase first = Screen("first");
            Screen("second");
            first.OnDestroy();
            first.OnDestroy();
            Assert.AreEqual(1, ScreenBase.AtlasUseCounts[atlas]);
            Assert.IsNotNull(atlas.textures[0]);
        }

        [Test]
        public void ReleasesBeyondTheUsesOnlyWarnAndStayAtZero()
        {
            var atlases = new List<SpriteCollection> { atlas, null };
            SceneProbe.LogStart();
            try
            {
                ScreenBase.ReleaseAtlases(atlases);
                StringAssert.Contains("without being counted", SceneProbe.LogText());
                StringAssert.Contains("no longer exists", SceneProbe.LogText());
                ScreenBase.AtlasUseCounts[atlas] = 0;
                ScreenBase.ReleaseAtlases(atlases);
                StringAssert.Contains("more often than used", SceneProbe.LogText());
            }
            finally
            {
                SceneProbe.LogStop();
            }
            Assert.AreEqual(0, ScreenBase.AtlasUseCounts[atlas]);
        }
    }
}
