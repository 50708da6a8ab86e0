using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ObjectNameCleanerTests : RaceTest
    {
        [TestCase("car_red_x", "car_red")]
        [TestCase("plain_x", "plain")]
        [TestCase("a_b_c", "a_b")]
        [TestCase("a_b_", "a_b")]
        [TestCase("a_b", "a")]
        [TestCase("plain", "")]
        [TestCase("car_X", "car")]
        public void StripNameSuffixDropsTheMarkerOrTheLastPart(string name, string expected)
        {
            Assert.AreEqual(expected, ObjectNameCleaner.StripNameSuffix(name));
        }

        [TestCase("Truck(Clone)", "Truck")]
        [TestCase("Truck(CLONE)", "Truck")]
        [TestCase("Truck", "Truck")]
        [TestCase("(clone)Truck", "(clone)Truck")]
        public void TheInstanceSuffixGoesInAnyLetterCase(string name, string expected)
        {
            GameObject go = RaceFixture.Make(name);
            var cleaner = go.AddComponent<ObjectNameCleaner>();
            cleaner.RemoveInstanceSuffix();
            Assert.AreEqual(expected, go.name);
        }

        [Test]
        public void ACopyOfAnObjectCarryingTheCleanerHasTheOriginalsName()
        {
            GameObject prefab = RaceFixture.Make("Fence Post");
            prefab.AddComponent<ObjectNameCleaner>();
            var copy = (GameObject)Object.Instantiate(prefab);
            RaceFixture.created.Add(copy);
            Assert.AreEqual("Fence Post", copy.name);
        }

        [Test]
        public void RemoveLastNamePartRenamesTheObject()
        {
            GameObject go = RaceFixture.Make("gate_left_3");
            go.AddComponent<ObjectNameCleaner>().RemoveLastNamePart();
            Assert.AreEqual("gate_left", go.name);
        }
    }
}
