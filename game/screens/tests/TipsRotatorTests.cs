using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Numbered tips shown at random a few times, then the closing tip.
    [TestFixture]
    public class TipsRotatorTests
    {
        GameObject holder, firstObject;
        TipsRotator rotator;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            holder = new GameObject("Tips");
            rotator = holder.AddComponent<TipsRotator>();
            firstObject = new GameObject("First");
            firstObject.transform.parent = holder.transform;
            rotator.first = firstObject.AddComponent<LocalizedTemplateText>();
            rotator.second = holder.AddComponent<LocalizedTemplateText>();
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.DestroyImmediate(holder);
            LogProbe.LogStop();
            FoundationFixture.Reset();
        }

        static void LoadTexts(string json)
        {
            GameUtility.SetPrefString("strings_en", json);
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        [Test]
        public void WithoutATipNumberedOneTheRotatorEndsAtOnceKeepingTheClearedKeys()
        {
            LoadTexts("{\"tip_2\": \"second\", \"other_1\": \"x\"}");
            rotator.first.SetKey("old");
            rotator.second.SetKey("old");
            rotator.Start();
            Assert.IsFalse(rotator.Rotate().MoveNext());
            Assert.AreEqual(string.Empty, rotator.first.Key);
            Assert.AreEqual(string.Empty, rotator.second.Key);
        }

        [Test]
        public void FourRandomTipsThenTheClosingTipForEver()
        {
            LoadTexts("{\"tip_1\": \"a\", \"tip_2_text\": \"b\"}");
            IEnumerator rotate = rotator.Rotate();
            for (int pass = 0; pass < 4; ++pass)
            {
                Assert.IsTrue(rotate.MoveNext());
                Assert.IsInstanceOf<WaitForSeconds>(rotate.Current);
                Assert.AreEqual("tip_1", rotator.first.Key, "only numbers in order count: tip_2 is missing");
                Assert.AreEqual("tip_1", rotator.second.Key);
                Assert.IsTrue(firstObject.activeSelf);
            }
            for (int pass = 0; pass < 3; ++pass)
            {
                Assert.IsTrue(rotate.MoveNext());
                Assert.AreEqual(TipsRotator.FinalKey, rotator.first.Key);
                Assert.AreEqual(TipsRotator.FinalKey, rotator.second.Key);
            }
        }

        [TestCase("hint", true)]
        [TestCase("hint_text", false)]
        public void ATipWhoseKeyNamesNoPictureHidesTheFirstView(string prefix, bool shown)
        {
            rotator.keyPrefix = prefix;
            LoadTexts("{\"" + prefix + "_1\": \"a\"}");
            IEnumerator rotate = rotator.Rotate();
            Assert.IsTrue(rotate.MoveNext());
            Assert.AreEqual(prefix + "_1", rotator.first.Key);
            Assert.AreEqual(shown, firstObject.activeSelf);
        }
    }
}
