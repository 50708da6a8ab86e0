using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Objects made by a test go at its end; the race link, grant slots and
    // event bus start empty, and the log is captured.
    public abstract class ComponentTest
    {
        protected readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void BeginComponentTest()
        {
            EventBus.Clear();
            SceneRaceLink.Reset();
            SceneRaceLink.SessionExists = () => false;
            GrantServices.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void EndComponentTest()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            SceneRaceLink.Reset();
            GrantServices.Reset();
            EventBus.Clear();
        }

        protected GameObject Make(string name, GameObject parent = null)
        {
            GameObject o = objects.Make(name);
            if (parent != null)
                o.transform.parent = parent.transform;
            return o;
        }

        protected static int Logged(int type, string part)
        {
            return FoundationFixture.Logged(type, part);
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(0f, Vector3.Distance(expected, actual), 1e-3f, what + ": " + actual);
        }
    }
}
