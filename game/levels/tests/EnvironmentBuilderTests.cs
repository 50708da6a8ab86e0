using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public sealed class TestEnvironmentPiece : IEnvironmentPiece
    {
        public readonly string name;
        readonly Dictionary<int, bool> flags = new Dictionary<int, bool>();

        public TestEnvironmentPiece(string name, params int[] onFlags)
        {
            this.name = name;
            foreach (int flag in onFlags)
                flags[flag] = true;
        }

        public TestEnvironmentPiece Off(int flag)
        {
            flags[flag] = false;
            return this;
        }

        public IDictionary<int, bool> Flags
        {
            get { return flags; }
        }
    }

    [TestFixture]
    public class EnvironmentBuilderTests : RaceTest
    {
        List<string> placed;
        EnvironmentBuilder builder;

        [SetUp]
        public void Begin()
        {
            placed = new List<string>();
            EnvironmentBuilder.PlacePiece = piece => placed.Add(((TestEnvironmentPiece)piece).name);
            builder = RaceFixture.Make("builder").AddComponent<EnvironmentBuilder>();
        }

        [TearDown]
        public void End()
        {
            EnvironmentBuilder.PlacePiece = piece => { };
        }

        static List<IEnvironmentPiece> Pieces()
        {
            return new List<IEnvironmentPiece>
            {
                new TestEnvironmentPiece("a", 1), new TestEnvironmentPiece("b", 1, 2), null,
                new TestEnvironmentPiece("d").Off(3),
            };
        }

        [Test]
        public void AnExplicitStartPlacesTheLayoutOnePiecePerFrameFromThatPiece()
        {
            builder.StartCoroutine(builder.CreateRoutine(Pieces(), 6, 1));
            var perFrame = new List<int>();
            for (int frame = 0; frame < 8; ++frame)
            {
                perFrame.Add(placed.Count);
                Frames.Run(1);
            }
            CollectionAssert.AreEqual(new[] { "b", "d", "a", "b" }, placed, "five steps, the empty entry passed over");
            CollectionAssert.AreEqual(new[] { 0, 1, 1, 2, 3, 4, 4, 4 }, perFrame);
            Assert.IsTrue(builder.layoutDone);
            Assert.AreEqual(0, builder.placedCount);
            CollectionAssert.AreEqual(new[] { 0, 1 }, builder.flagIndex[1]);
            CollectionAssert.AreEqual(new[] { 1 }, builder.flagIndex[2]);
            CollectionAssert.IsEmpty(builder.flagIndex[3], "an off flag has its list but no piece");
        }

        [Test]
        public void WithoutAStartThePieceIsDrawnFromTheWholeList()
        {
            var firsts = new HashSet<string>();
            var list = new List<IEnvironmentPiece>
            {
                new TestEnvironmentPiece("a"), new TestEnvironmentPiece("b"), new TestEnvironmentPiece("c"),
            };
            for (int round = 0; round < 60; ++round)
            {
                placed.Clear();
                Assert.IsTrue(FoundationFixture.RunToEnd(builder.CreateRoutine(list, 2, -1)));
                firsts.Add(placed[0]);
            }
            CollectionAssert.AreEquivalent(new[] { "a", "b", "c" }, firsts);
        }

        [Test]
        public void AnEmptyListIsReportedAndDoesNotHoldTheLayout()
        {
            Assert.IsTrue(FoundationFixture.RunToEnd(builder.CreateRoutine(new List<IEnvironmentPiece>(), 5, -1)));
            Assert.IsTrue(builder.layoutDone);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no pieces"));
            Assert.IsTrue(FoundationFixture.RunToEnd(builder.CreateRoutine(Pieces(), 3, 9)));
            CollectionAssert.AreEqual(new[] { "d", "a" }, placed, "a start past the end starts at the last piece");
        }
    }
}
