using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class TriggerComponentTests : ComponentTest
    {
        [TearDown]
        public void End()
        {
            RandomGrantTrigger.Draw = (min, max) => OrvexEngine.Random.Range(min, max);
        }

        Collider Body(string tag, string name = "body")
        {
            GameObject o = Make(name);
            o.tag = tag;
            return o.AddComponent<SphereCollider>();
        }

        [Test]
        public void ARepeatedEntryOfAnUnmovedColliderIsIgnored()
        {
            var router = Make("router").AddComponent<TagTriggerRouter>();
            var seen = new List<Collider>();
            int plain = 0;
            router.AddColliderHandler("Player", seen.Add, TagTriggerRouter.Enter);
            router.AddHandler("Player", () => ++plain, TagTriggerRouter.Enter);
            Collider body = Body("Player");

            router.OnTriggerEnter(body);
            router.OnTriggerEnter(body);
            Assert.AreEqual(1, seen.Count, "unmoved");
            Assert.AreEqual(1, plain);

            body.transform.position = new Vector3(0f, 0f, 1f);
            router.OnTriggerEnter(body);
            Assert.AreEqual(2, seen.Count, "moved");
            Assert.AreSame(body, seen[1]);
            Assert.AreEqual(2, plain);

            router.OnTriggerEnter(Body("Untagged", "other"));
            Assert.AreEqual(2, seen.Count, "a tag without handlers");
        }

        [Test]
        public void EachContactKindReachesOnlyItsHandlers()
        {
            var router = Make("router").AddComponent<TagTriggerRouter>();
            var calls = new List<string>();
            router.AddColliderHandler("Player", c => calls.Add("collider"), TagTriggerRouter.Enter | TagTriggerRouter.Exit);
            router.AddHandler("Player", () => calls.Add("plain"), TagTriggerRouter.Enter | TagTriggerRouter.Exit);
            Collider body = Body("Player");

            router.OnSecondContact(body);
            router.OnTriggerStay(body);
            CollectionAssert.IsEmpty(calls, "kind 2 has no handlers");

            router.OnThirdContact(body);
            router.OnTriggerExit(body);
            CollectionAssert.AreEqual(new[] { "collider", "plain", "collider", "plain" }, calls, "kind 4, collider handler first");

            // Stay and exit are not entries: they never count as a repeat.
            router.OnTriggerEnter(body);
            Assert.AreEqual(6, calls.Count);
        }

        RandomGrantTrigger Grant(List<string> candidates, List<string> unlocked)
        {
            var grant = Make("grant").AddComponent<RandomGrantTrigger>();
            grant.names.AddRange(new[] { "A", "B", "C" });
            grant.values.AddRange(new[] { "a-prize", "b-prize", "c-prize" });
            grant.defaultChoice = "default-prize";
            GrantServices.CandidateNames = () => candidates;
            GrantServices.FindUnlockable = name => name != null && name.EndsWith("prize") ? name : null;
            GrantServices.Unlock = item => unlocked.Add((string)item);
            return grant;
        }

        [Test]
        public void TheLastCandidateIsDrawnLastAndDecides()
        {
            var unlocked = new List<string>();
            var drawnFrom = new List<int>();
            RandomGrantTrigger.Draw = (min, max) => { drawnFrom.Add(max); return 0; };
            var candidates = new List<string> { "A", "B", "C" };
            RandomGrantTrigger grant = Grant(candidates, unlocked);

            grant.OnTriggerEnter(Body("Player"));
            CollectionAssert.AreEqual(new[] { "c-prize" }, unlocked);
            grant.OnTriggerEnter(Body("Player", "again"));
            CollectionAssert.AreEqual(new[] { "c-prize" }, unlocked, "a later contact grants nothing more");
            CollectionAssert.AreEqual(new[] { 2, 1 }, drawnFrom, "the bound leaves the last index out");
            Assert.AreEqual(3, candidates.Count, "the controller's list is copied");
            Assert.IsFalse(grant.enabled, "fires once");
        }

        [Test]
        public void ChoicesWithoutAPairingCandidate()
        {
            var cases = new[]
            {
                new { candidates = new string[0], expected = "default-prize" },
                new { candidates = new[] { "X", "Y" }, expected = "default-prize" },
                new { candidates = new[] { "B", "X" }, expected = "b-prize" },
            };
            foreach (var c in cases)
            {
                var unlocked = new List<string>();
                RandomGrantTrigger.Draw = (min, max) => 0;
                Grant(new List<string>(c.candidates), unlocked).OnTriggerEnter(Body("Player"));
                CollectionAssert.AreEqual(new[] { c.expected }, unlocked, string.Join(",", c.candidates));
            }
        }

        [Test]
        public void OnlyThePlayerTriggersAndAMissingItemIsReported()
        {
            var unlocked = new List<string>();
            RandomGrantTrigger grant = Grant(new List<string>(), unlocked);
            grant.OnTriggerEnter(Body("Untagged"));
            Assert.IsTrue(grant.enabled);
            CollectionAssert.IsEmpty(unlocked);

            grant.defaultChoice = "nothing";
            grant.OnTriggerEnter(Body("Player"));
            CollectionAssert.IsEmpty(unlocked);
            Assert.AreEqual(1, Logged(0, "no unlockable named nothing"));
            Assert.IsFalse(grant.enabled);
        }

        [Test]
        public void PairedValueNeedsAValueAtTheNamesIndex()
        {
            var grant = Make("grant").AddComponent<RandomGrantTrigger>();
            grant.names.AddRange(new[] { "A", "B", "A" });
            grant.values.Add("first");
            Assert.AreEqual("first", grant.PairedValue("A"));
            Assert.IsNull(grant.PairedValue("B"), "beyond the values");
            Assert.IsNull(grant.PairedValue("a"), "ordinal");
        }
    }
}
