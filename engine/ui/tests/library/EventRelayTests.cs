using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // The relay forwards each event kind to the listeners bound to it.
    [TestFixture]
    public class EventRelayTests : UITreeFixture
    {
        static object[] Deliveries()
        {
            return new object[]
            {
            new object[] { UIEventKind.PointerEnter, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callPointerEnter)) },
            new object[] { UIEventKind.PointerExit, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callPointerExit)) },
            new object[] { UIEventKind.PointerDown, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callPointerDown)) },
            new object[] { UIEventKind.PointerUp, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callPointerUp)) },
            new object[] { UIEventKind.PointerClick, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callPointerClick)) },
            new object[] { UIEventKind.Drag, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callDrag)) },
            new object[] { UIEventKind.Drop, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callDrop)) },
            new object[] { UIEventKind.Scroll, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callScroll)) },
            new object[] { UIEventKind.UpdateSelected, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new BaseEventData(null), EventDispatch.callUpdateSelected)) },
            new object[] { UIEventKind.Select, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new BaseEventData(null), EventDispatch.callSelect)) },
            new object[] { UIEventKind.Deselect, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new BaseEventData(null), EventDispatch.callDeselect)) },
            new object[] { UIEventKind.Move, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new MoveEventData(null), EventDispatch.callMove)) },
            new object[] { UIEventKind.InitializePotentialDrag, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callInitializePotentialDrag)) },
            new object[] { UIEventKind.BeginDrag, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callBeginDrag)) },
            new object[] { UIEventKind.EndDrag, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new PointerEventData(null), EventDispatch.callEndDrag)) },
            new object[] { UIEventKind.Submit, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new BaseEventData(null), EventDispatch.callSubmit)) },
            new object[] { UIEventKind.Cancel, (Func<GameObject, bool>)(o => EventDispatch.SendTo(o, new BaseEventData(null), EventDispatch.callCancel)) },
            };
        }

        [TestCaseSource("Deliveries")]
        public void EachKindReachesOnlyItsOwnBindings(UIEventKind kind, Func<GameObject, bool> deliver)
        {
            var relay = NewRect("relay").gameObject.AddComponent<EventRelay>();
            Assert.IsTrue(deliver(relay.gameObject), "without bindings the relay still receives");

            var heard = new List<string>();
            var mine = new RelayBinding { kind = kind };
            mine.callback.AddListener(d => heard.Add("first " + d.GetType().Name));
            var again = new RelayBinding { kind = kind };
            again.callback.AddListener(d => heard.Add("second"));
            var other = new RelayBinding { kind = kind == UIEventKind.Cancel ? UIEventKind.Submit : UIEventKind.Cancel };
            other.callback.AddListener(d => heard.Add("other"));
            relay.bindings = new List<RelayBinding> { mine, new RelayBinding { kind = kind, callback = null }, again, other };

            deliver(relay.gameObject);
            Assert.AreEqual(2, heard.Count);
            StringAssert.StartsWith("first ", heard[0]);
            Assert.AreEqual("second", heard[1]);
        }

        [Test]
        public void ANewBindingForwardsClicks()
        {
            Assert.AreEqual(UIEventKind.PointerClick, new RelayBinding().kind);
        }
    }
}
