using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // Delivery of one event to the receivers of an object or up its hierarchy.
    [TestFixture]
    public class EventDispatchTests : UITreeFixture
    {
        [SetUp]
        public void ClearLog() { EventRecorder.log.Clear(); }

        GameObject WithRecorder(string name, Transform parent = null)
        {
            GameObject o = NewRect(name, parent).gameObject;
            o.AddComponent<EventRecorder>();
            return o;
        }

        [Test]
        public void MissingInactiveOrDestroyedTargetsReceiveNothing()
        {
            var data = new PointerEventData(null);
            Assert.IsFalse(EventDispatch.SendTo(null, data, EventDispatch.callPointerDown));

            GameObject inactive = WithRecorder("inactive");
            inactive.SetActive(false);
            Assert.IsFalse(EventDispatch.SendTo(inactive, data, EventDispatch.callPointerDown));

            GameObject gone = WithRecorder("gone");
            Object.DestroyImmediate(gone);
            Assert.IsFalse(EventDispatch.SendTo(gone, data, EventDispatch.callPointerDown));
            Assert.IsNull(EventDispatch.SendUpHierarchy(gone, data, EventDispatch.callPointerDown));
            CollectionAssert.IsEmpty(EventRecorder.log);
        }

        [Test]
        public void ReceiversRunInComponentOrderAndAFailureStopsNoOne()
        {
            GameObject target = NewRect("target").gameObject;
            target.AddComponent<EventRecorder>().throwOnDown = true;
            target.AddComponent<EventRecorder>();
            Assert.IsTrue(EventDispatch.SendTo(target, new PointerEventData(null), EventDispatch.callPointerDown));
            CollectionAssert.AreEqual(new[] { "target:down", "target:down" }, EventRecorder.log);

            // Wrong event data is a receiver failure too: logged, and the object still had receivers.
            EventRecorder.log.Clear();
            Assert.IsTrue(EventDispatch.SendTo(target, new BaseEventData(null), EventDispatch.callPointerUp));
            CollectionAssert.IsEmpty(EventRecorder.log);
            Assert.Throws<System.ArgumentException>(() =>
                EventDispatch.RequireEventData<PointerEventData>(new BaseEventData(null)));
            Assert.Throws<System.ArgumentException>(() =>
                EventDispatch.CollectHandlers<IPointerDownHandler>(target, null));
        }

        [Test]
        public void WalksUpPastDisabledReceiversAndStopsAtTheFirstObjectThatHasOne()
        {
            GameObject top = WithRecorder("top");
            GameObject middle = WithRecorder("middle", top.transform);
            GameObject leaf = NewRect("leaf", middle.transform).gameObject;
            leaf.AddComponent<EventRecorder>().enabled = false;

            Assert.AreEqual(middle, EventDispatch.SendUpHierarchy(leaf, new PointerEventData(null), EventDispatch.callPointerDown));
            CollectionAssert.AreEqual(new[] { "middle:down" }, EventRecorder.log);
            Assert.AreEqual(middle, EventDispatch.FindHandlerObject<IPointerDownHandler>(middle), "the object itself wins over its parent");
            Assert.AreEqual(middle, EventDispatch.FindHandlerObject<IPointerDownHandler>(leaf));
            Assert.IsNull(EventDispatch.FindHandlerObject<IDragHandler>(leaf));
            Assert.IsNull(EventDispatch.SendUpHierarchy(leaf, new PointerEventData(null), EventDispatch.callDrag));
        }
    }

    // Selection, module choice and hit order of the router.
    [TestFixture]
    public class EventRouterTests : UITreeFixture
    {
        [SetUp]
        public void ClearLog() { EventRecorder.log.Clear(); }

        // A module whose wishes the test sets.
        public class WishfulModule : InputModule
        {
            public bool wantsToActivate;
            public int processed;
            public override bool CanActivate() { return base.CanActivate() && wantsToActivate; }
            public override void Process() { ++processed; }
        }

        [Test]
        public void SelectionSendsDeselectThenSelectOnlyOnAChange()
        {
            SteppedRouter router = NewRect("router").gameObject.AddComponent<SteppedRouter>();
            GameObject a = NewRect("a").gameObject;
            a.AddComponent<EventRecorder>();
            GameObject b = NewRect("b").gameObject;
            b.AddComponent<EventRecorder>();

            router.Select(a);
            router.Select(a);
            new BaseEventData(router).SetSelectedObject(b);
            router.Select(null);
            CollectionAssert.AreEqual(new[] { "a:select", "a:deselect", "b:select", "b:deselect" }, EventRecorder.log);
            Assert.IsNull(router.selected);
            Assert.AreEqual(b, router.previousSelected);

            Object.DestroyImmediate(router.gameObject);
        }

        public class Reselector : MonoBehaviour, ISelectHandler
        {
            public GameObject other;
            public void HandleSelect(BaseEventData data) { data.router.Select(other, data); }
        }

        [Test]
        public void ASelectHandlerCannotChangeTheSelectionAgain()
        {
            SteppedRouter router = NewRect("router").gameObject.AddComponent<SteppedRouter>();
            GameObject a = NewRect("a").gameObject;
            GameObject b = NewRect("b").gameObject;
            a.AddComponent<Reselector>().other = b;
            router.Select(a);
            Assert.AreEqual(a, router.selected);
            Assert.IsFalse(router.selecting);
            Object.DestroyImmediate(router.gameObject);
        }

        [Test]
        public void TheFirstModuleThatWantsToActivateTakesOverWithoutProcessingThatFrame()
        {
            GameObject host = NewRect("router").gameObject;
            SteppedRouter router = host.AddComponent<SteppedRouter>();
            WishfulModule first = host.AddComponent<WishfulModule>();
            WishfulModule second = host.AddComponent<WishfulModule>();
            second.wantsToActivate = true;
            CollectionAssert.AreEqual(new[] { first, second }, router.modules);

            router.Step();
            Assert.AreEqual(second, router.activeModule);
            Assert.AreEqual(0, second.processed, "the switching frame processes nothing");
            router.Step();
            Assert.AreEqual(1, second.processed);

            first.wantsToActivate = true;
            router.Step();
            Assert.AreEqual(first, router.activeModule);
            Assert.AreEqual(0, first.processed);
            Assert.AreEqual(1, second.processed);

            first.enabled = false;
            CollectionAssert.AreEqual(new[] { second }, router.modules);
            Object.DestroyImmediate(host);
        }

        [Test]
        public void OnlyTheCurrentRouterWorksAndNoneTakesOverByItself()
        {
            GameObject one = NewRect("one").gameObject;
            SteppedRouter first = one.AddComponent<SteppedRouter>();
            GameObject two = NewRect("two").gameObject;
            SteppedRouter second = two.AddComponent<SteppedRouter>();
            WishfulModule module = two.AddComponent<WishfulModule>();
            Assert.AreEqual(first, UIEventRouter.current);

            second.Step();
            Assert.IsNull(second.activeModule, "a router that is not current does nothing");
            first.enabled = false;
            Assert.IsNull(UIEventRouter.current);
            second.enabled = false;
            second.enabled = true;
            Assert.AreEqual(second, UIEventRouter.current);
            second.Step();
            Assert.AreEqual(module, second.activeModule);
            Object.DestroyImmediate(one);
            Object.DestroyImmediate(two);
        }

        static RaycastResult Hit(Raycaster raycaster, int depth, float distance, int order)
        {
            return new RaycastResult { raycaster = raycaster, graphicDepth = depth, hitDistance = distance, orderIndex = order };
        }

        [Test]
        public void HitsOrderByCameraDepthThenPrioritiesThenGraphicDepthThenDistance()
        {
            GameObject eyes = NewRect("cameras").gameObject;
            Camera near = NewRect("near", eyes.transform).gameObject.AddComponent<Camera>();
            Camera far = NewRect("far", eyes.transform).gameObject.AddComponent<Camera>();
            near.depth = 0;
            far.depth = 1;
            var low = NewRect("low").gameObject.AddComponent<ScriptedRaycaster>();
            low.cameraToReport = near;
            var high = NewRect("high").gameObject.AddComponent<ScriptedRaycaster>();
            high.cameraToReport = far;

            var hits = new List<RaycastResult>
            {
                Hit(low, 9, 0.5f, 0), Hit(high, 0, 100f, 1), Hit(low, 3, 1f, 2), Hit(low, 5, 1f, 3),
                Hit(low, 3, 1f, 4), Hit(low, 3, 0.25f, 5),
            };
            hits.Sort(UIEventRouter.CompareHits);
            var order = new List<float>();
            foreach (RaycastResult hit in hits)
                order.Add(hit.orderIndex);
            // The deeper camera first whatever its distance; then graphic depth; then nearer; then append order.
            CollectionAssert.AreEqual(new float[] { 1, 0, 3, 5, 2, 4 }, order);
        }

        [Test]
        public void CastAllAsksEnabledRaycastersOnly()
        {
            GameObject target = NewRect("target").gameObject;
            var raycaster = NewRect("raycaster").gameObject.AddComponent<ScriptedRaycaster>();
            raycaster.objectAt = p => target;
            SteppedRouter router = NewRect("router").gameObject.AddComponent<SteppedRouter>();
            Assert.Contains(raycaster, RaycasterRegistry.All);

            var results = new List<RaycastResult> { new RaycastResult() };
            router.CastAll(new PointerEventData(router), results);
            Assert.AreEqual(1, results.Count, "the list is cleared first");
            Assert.AreEqual(target, results[0].hitObject);

            raycaster.enabled = false;
            CollectionAssert.DoesNotContain(RaycasterRegistry.All, raycaster);
            router.CastAll(new PointerEventData(router), results);
            CollectionAssert.IsEmpty(results);
            Object.DestroyImmediate(router.gameObject);
        }
    }
}
