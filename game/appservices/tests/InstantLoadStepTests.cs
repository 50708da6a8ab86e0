using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class InstantLoadStepTests
    {
        [Test]
        public void TheStepReportsTheDefaultBeforeItsRoutineAndSuccessAfter()
        {
            var host = new GameObject("instant");
            InstantLoadStep step = host.AddComponent<InstantLoadStep>();
            try
            {
                Assert.AreEqual(default(LoadResponse), step.GetLoadResponse());
                step.StartCoroutine(step.LoadRoutine());
                Assert.AreEqual(new LoadResponse(true, true, string.Empty), step.GetLoadResponse());
                Assert.AreSame(step, InstantLoadStep.Instance);
            }
            finally
            {
                Object.DestroyImmediate(host);
            }
        }

        sealed class CountingAction : ActionComponent
        {
            public int runs;

            public override void Execute()
            {
                ++runs;
            }
        }

        [Test]
        public void RunCallsTheActionAndThePlainActionDoesNothing()
        {
            var host = new GameObject("actions");
            try
            {
                Assert.DoesNotThrow(() => ActionComponent.Run(host.AddComponent<SimpleActionComponent>()));
                CountingAction counting = host.AddComponent<CountingAction>();
                ActionComponent.Run(counting);
                Assert.AreEqual(1, counting.runs);
            }
            finally
            {
                Object.DestroyImmediate(host);
            }
        }

        [Test]
        public void ADestroyedActionDropsItsSubscriptions()
        {
            EventBus.Clear();
            var host = new GameObject("action");
            CountingAction action = host.AddComponent<CountingAction>();
            EventBus.AddListener("ActionTestEvent", action, p => action.Execute());
            EventBus.Broadcast("ActionTestEvent");
            Object.DestroyImmediate(host);
            EventBus.Broadcast("ActionTestEvent");
            Assert.AreEqual(1, action.runs);
            EventBus.Clear();
        }
    }
}
