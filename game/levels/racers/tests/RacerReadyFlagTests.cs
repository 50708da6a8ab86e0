using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Model loads through the ready flag, with an assembly that takes a few
    // frames in place of the bundle loader's.
    [TestFixture]
    public class RacerReadyFlagTests : RaceTest
    {
        const int AssemblyFrames = 3;
        readonly List<string> order = new List<string>();
        System.Func<GameObject, RacerModelRequest, IEnumerator> savedAssemble;

        [SetUp]
        public void Begin()
        {
            order.Clear();
            RacerReadyFlag.loadingBusy = false;
            savedAssemble = RacerReadyFlag.Assemble;
            RacerReadyFlag.Assemble = SlowAssembly;
        }

        [TearDown]
        public void End()
        {
            RacerReadyFlag.Assemble = savedAssemble;
            RacerReadyFlag.loadingBusy = false;
        }

        IEnumerator SlowAssembly(GameObject holder, RacerModelRequest request)
        {
            order.Add(holder.name + " starts " + request.CharacterId + "/" + request.BoardVariant);
            for (int i = 0; i < AssemblyFrames; ++i)
                yield return new WaitForEndOfFrame();
            order.Add(holder.name + " built");
        }

        static RacerReadyFlag MakeHolder(string name)
        {
            return RaceFixture.Make(name).AddComponent<RacerReadyFlag>();
        }

        [Test]
        public void TwoHoldersAskingInOneFrameAreAssembledOneAfterTheOther()
        {
            RacerReadyFlag first = MakeHolder("first");
            RacerReadyFlag second = MakeHolder("second");
            first.ready = true;
            first.LoadModel("rider_a", "red", "board_b", "plain", holder => order.Add(holder.name + " called back, ready " + first.ready));
            second.LoadModel("rider_c", "blue", "board_d", "gold", holder => order.Add(holder.name + " called back"));
            Assert.IsFalse(first.ready, "a new load clears the flag");
            Assert.IsTrue(Frames.RunUntil(() => order.Count == 6, 40));
            CollectionAssert.AreEqual(new[]
            {
                "first starts rider_a/plain", "first built", "first called back, ready True",
                "second starts rider_c/gold", "second built", "second called back",
            }, order);
            Assert.IsTrue(second.ready);
            Assert.IsFalse(RacerReadyFlag.loadingBusy);
            Assert.IsNull(first.readyCallback);
        }

        [Test]
        public void TheFlagIsSetAFrameBeforeTheCallback()
        {
            RacerReadyFlag holder = MakeHolder("holder");
            bool readyAtCallback = false;
            int calls = 0;
            holder.LoadModel("rider_a", "red", "board_b", "plain", h => { readyAtCallback = holder.ready; ++calls; });
            Assert.IsTrue(Frames.RunUntil(() => holder.ready, 20));
            Assert.AreEqual(0, calls);
            Frames.Run(1);
            Assert.AreEqual(1, calls);
            Assert.IsTrue(readyAtCallback);
        }

        [Test]
        public void AHolderRemovedMidLoadLetsTheNextOneLoad()
        {
            RacerReadyFlag removed = MakeHolder("removed");
            RacerReadyFlag next = MakeHolder("next");
            removed.LoadModel("rider_a", "red", "board_b", "plain");
            next.LoadModel("rider_c", "blue", "board_d", "gold");
            Frames.Run(1);
            Object.Destroy(removed.gameObject);
            Assert.IsTrue(Frames.RunUntil(() => next.ready, 40), "the removed holder gave the load back");
            Frames.Run(1);
            Assert.IsFalse(RacerReadyFlag.loadingBusy);
        }
    }
}
