using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class SensorAndWindowTests : TrackTest
    {

        [Test]
        public void TheSensorReaches17AheadAnd3BehindAndTakesItsParentsTag()
        {
            GameObject racer = RaceFixture.Make("opponent");
            racer.transform.position = Vector3.zero;
            racer.tag = RacerTags.OpponentTag;
            GameObject go = RaceFixture.Make("sensor");
            go.transform.parent = racer.transform;
            go.transform.localPosition = new Vector3(4f, 5f, 6f);
            go.AddComponent<Rigidbody>();
            var capsule = go.AddComponent<CapsuleCollider>();
            capsule.height = 2f;
            var sensor = go.AddComponent<ForwardTriggerSensor>();
            Frames.Run(1);
            Assert.AreEqual(ForwardTriggerSensor.Height, capsule.height);
            Bounds reach = capsule.bounds;
            Assert.AreEqual(17f, reach.max.z, 1e-3f);
            Assert.AreEqual(-3f, reach.min.z, 1e-3f);
            Assert.AreEqual(Vector3.zero, go.transform.localPosition);
            Assert.AreEqual(RacerTags.OpponentTag, go.tag);
            Assert.AreEqual(TestTrackLayers.Immune, go.layer);

            Collider touched = RaceFixture.Make("rock").AddComponent<BoxCollider>();
            sensor.OnTriggerEnter(touched);
            var seen = new List<Collider>();
            System.Action<Collider> handler = seen.Add;
            sensor.AddContactHandler(handler);
            sensor.AddContactHandler(handler);
            sensor.OnTriggerEnter(touched);
            Assert.AreEqual(2, seen.Count);
        }

        SlidingObjectWindow MakeWindow(int count, int size)
        {
            var window = RaceFixture.Make("window").AddComponent<SlidingObjectWindow>();
            for (int i = count - 1; i >= 0; --i)
                window.objects.Add(RaceFixture.Make("piece" + i));
            window.windowSize = size;
            window.Init();
            return window;
        }

        static Collider Probe(string rootName)
        {
            GameObject root = RaceFixture.Make(rootName);
            GameObject a = RaceFixture.Make("a");
            a.transform.parent = root.transform;
            GameObject b = RaceFixture.Make("b");
            b.transform.parent = a.transform;
            GameObject probe = RaceFixture.Make(SlidingObjectWindow.WindowColliderName);
            probe.transform.parent = b.transform;
            probe.tag = SlidingObjectWindow.WindowTriggerTag;
            return probe.AddComponent<SphereCollider>();
        }

        static string Active(SlidingObjectWindow window)
        {
            var text = new System.Text.StringBuilder();
            foreach (GameObject go in window.objects)
                text.Append(go.activeSelf ? '1' : '0');
            return text.ToString();
        }

        [Test]
        public void TheWindowSlidesOneObjectPerQualifyingContact()
        {
            SlidingObjectWindow window = MakeWindow(10, 3);
            Assert.AreEqual("piece0", window.objects[0].name);
            Assert.AreEqual("1110000000", Active(window));
            Assert.AreEqual(-1, window.cursor);
            Collider probe = Probe("track");
            window.OnTriggerEnter(probe);
            Assert.AreEqual(-1, window.cursor, "not armed");
            window.armed = true;
            window.OnTriggerEnter(Probe(SlidingObjectWindow.WindowExcludedRootName));
            Assert.AreEqual(-1, window.cursor, "an excluded root");
            window.OnTriggerEnter(probe);
            Assert.AreEqual(0, window.cursor);
            Assert.AreEqual("1110000000", Active(window));
            window.OnTriggerEnter(probe);
            Assert.AreEqual(1, window.cursor);
            Assert.AreEqual("0111000000", Active(window));
        }

        [Test]
        public void DroppingOutsideTheWindowKeepsTheObjectsAheadOfTheCursor()
        {
            SlidingObjectWindow window = MakeWindow(10, 3);
            GameObject disposable = RaceFixture.Make(SlidingObjectWindow.WindowDisposableObject);
            window.cursor = 2;
            window.DropOutsideWindow();
            Assert.AreEqual(new[] { "piece3", "piece4", "piece5" }, window.objects.ConvertAll(o => o.name).ToArray());
            Assert.AreEqual(7, FoundationFixture.Logged(2, SlidingObjectWindow.WindowDropWarning));
            Frames.Run(1);
            Assert.IsTrue(disposable == null);
        }

        [Test]
        public void ShowFromAndSetWindowSizeChooseTheActiveObjects()
        {
            SlidingObjectWindow window = MakeWindow(6, 2);
            window.ShowFrom(3);
            Assert.AreEqual(2, window.cursor);
            Assert.AreEqual("000111", Active(window));
            window.SetWindowSize(2);
            Assert.AreEqual("011100", Active(window));
            window.HideAll();
            Assert.AreEqual("000000", Active(window));
        }
    }
}
