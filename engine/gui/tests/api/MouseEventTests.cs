using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Writes the mouse messages its object gets into one shared log.
    public class MouseMessageLog : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        void Note(string message) { log.Add(name + "." + message); }
        void OnMouseDown() { Note("down"); }
        void OnMouseDrag() { Note("drag"); }
        void OnMouseUpAsButton() { Note("upAsButton"); }
        void OnMouseUp() { Note("up"); }
        void OnMouseEnter() { Note("enter"); }
        void OnMouseOver() { Note("over"); }
        void OnMouseExit() { Note("exit"); }
    }

    // The scripts' mouse messages from the emulated mouse: a camera at -10
    // looking down +z on a 128 x 128 screen, boxes in front of it.
    [TestFixture]
    public class MouseEventTests
    {
        readonly List<GameObject> m_Objects = new List<GameObject>();
        Camera m_Camera;

        GameObject Box(string name, Vector3 position, int layer)
        {
            var box = new GameObject(name);
            box.transform.position = position;
            box.layer = layer;
            box.AddComponent<BoxCollider>();
            box.AddComponent<MouseMessageLog>();
            m_Objects.Add(box);
            return box;
        }

        // One frame of the emulated mouse: the pointer at (x, y), button 0 held or not.
        static List<string> Frame(float x, float y, bool held)
        {
            MouseMessageLog.log.Clear();
            GUIProbe.SetMouse(x, y, held);
            GUIProbe.SendMouseEvents();
            GUIProbe.NextInputFrame();
            return new List<string>(MouseMessageLog.log);
        }

        static float Screen(float worldX)
        {
            // Sixty degrees of view over 128 pixels at a distance of 10.
            return 64 + worldX * 64 / (10 * Mathf.Tan(30 * Mathf.Deg2Rad));
        }

        [SetUp]
        public void SetUp()
        {
            var cameraObject = new GameObject("camera");
            cameraObject.transform.position = new Vector3(0, 0, -10);
            m_Camera = cameraObject.AddComponent<Camera>();
            m_Camera.clearFlags = CameraClearFlags.SolidColor;
            m_Objects.Add(cameraObject);
            // A press no GUI control takes: the GUI has not used the mouse.
            GUIProbe.ClearQueue();
            GUIProbe.QueueEvent((int)EventType.ButtonPress, -1000, -1000, 0);
            GUIProbe.ProcessInputEvents();
            GUIProbe.ClearQueue();
            Frame(0, 0, false);
        }

        [TearDown]
        public void TearDown()
        {
            Frame(0, 0, false);
            foreach (GameObject o in m_Objects)
                Object.DestroyImmediate(o);
            m_Objects.Clear();
        }

        [Test]
        public void PressDragReleaseOverABox()
        {
            Box("a", Vector3.zero, 0);
            CollectionAssert.AreEqual(new[] { "a.enter", "a.over" }, Frame(64, 64, false));
            CollectionAssert.AreEqual(new[] { "a.down", "a.over" }, Frame(64, 64, true));
            CollectionAssert.AreEqual(new[] { "a.drag", "a.over" }, Frame(65, 64, true));
            CollectionAssert.AreEqual(new[] { "a.upAsButton", "a.up", "a.over" }, Frame(65, 64, false));
            CollectionAssert.AreEqual(new[] { "a.exit" }, Frame(2, 2, false));
        }

        [Test]
        public void ReleasingOverAnotherObjectSendsOnlyUp()
        {
            Box("a", new Vector3(-2, 0, 0), 0);
            Box("b", new Vector3(2, 0, 0), 0);
            Frame(Screen(-2), 64, true);
            List<string> release = Frame(Screen(2), 64, false);
            CollectionAssert.AreEqual(new[] { "a.up", "a.exit", "b.enter", "b.over" }, release);
        }

        [Test]
        public void LayerTwoIsNeverHit()
        {
            Box("hidden", Vector3.zero, 2);
            CollectionAssert.IsEmpty(Frame(64, 64, true));
            CollectionAssert.IsEmpty(Frame(64, 64, false));
        }

        [Test]
        public void AGUIElementAndAColliderEachGetTheirOwnDown()
        {
            m_Camera.gameObject.AddComponent<GUILayer>();
            Box("box", Vector3.zero, 0);
            var element = new GameObject("element");
            element.transform.position = new Vector3(0.5f, 0.5f, 0);
            element.transform.localScale = Vector3.zero;
            element.AddComponent<GUITexture>().pixelInset = new Rect(-16, -16, 32, 32);
            element.AddComponent<MouseMessageLog>();
            m_Objects.Add(element);
            GUIProbe.FlushGUIElements();

            List<string> press = Frame(64, 64, true);
            CollectionAssert.Contains(press, "element.down");
            CollectionAssert.Contains(press, "box.down");
        }
    }
}
