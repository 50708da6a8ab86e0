using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The screens' pointer requests by event place the tutorial pointer.
    [TestFixture]
    public class TutorialPointerRequestsTests
    {
        GameObject pointerObject, first, second, target, listener;
        TutorialPointer pointer;
        TutorialPointerRequests requests;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            pointerObject = new GameObject("Pointer");
            pointer = pointerObject.AddComponent<TutorialPointer>();
            first = new GameObject("First");
            second = new GameObject("Second");
            first.transform.parent = pointerObject.transform;
            second.transform.parent = pointerObject.transform;
            pointer.firstMarker = first;
            pointer.secondMarker = second;
            pointerObject.SetActive(false);
            target = new GameObject("Badge");
            listener = new GameObject("Requests");
            requests = listener.AddComponent<TutorialPointerRequests>();
            requests.pointer = pointer;
            requests.secondLookStyle = "badge";
            requests.offsetY = 4f;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.DestroyImmediate(listener);
            Object.DestroyImmediate(pointerObject);
            Object.DestroyImmediate(target);
        }

        [Test]
        public void AnAttachedRequestPlacesThePointerOnTheTargetWithTheStylesLook()
        {
            EventBus.Broadcast(TutorialPointerRequests.ShowEvent, target.transform, "badge");
            Assert.IsTrue(Frames.RunUntil(() => pointerObject.activeSelf));
            Assert.AreSame(target.transform, pointerObject.transform.parent);
            Assert.AreEqual(new Vector3(0f, 4f, -5f), pointerObject.transform.localPosition);
            Assert.IsTrue(second.activeSelf, "the named style shows the second marker");
            Assert.IsFalse(first.activeSelf);
            EventBus.Broadcast(TutorialPointerRequests.HideEvent);
            Assert.IsFalse(pointerObject.activeSelf);
        }

        // The menu's requests: they answer the highlight, not the pointer
        // requests the other screens' own requests answer.
        void AnswerHighlights()
        {
            Object.DestroyImmediate(listener);
            listener = new GameObject("Highlights");
            listener.SetActive(false);
            requests = listener.AddComponent<TutorialPointerRequests>();
            requests.pointer = pointer;
            requests.highlights = true;
            requests.offsetY = 4f;
            listener.SetActive(true);
        }

        [Test]
        public void TheMenusHighlightAttachesThePointerAndItsDismissalHidesIt()
        {
            AnswerHighlights();
            // The main menu's highlight: [target, literal, true]; the rider
            // button's: [its object, hint key].
            EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, target, MainMenuScreen.TutorialHighlightLiteral, true);
            Assert.IsTrue(Frames.RunUntil(() => pointerObject.activeSelf));
            Assert.AreSame(target.transform, pointerObject.transform.parent);
            Assert.AreEqual(new Vector3(0f, 4f, -5f), pointerObject.transform.localPosition);
            Assert.IsTrue(first.activeSelf, "a hint key is no style: the first marker");
            Assert.IsFalse(second.activeSelf);

            EventBus.Broadcast(RiderMenuButton.HighlightDismissEvent);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.IsFalse(pointer.busy);

            GameObject button = new GameObject("Riders");
            try
            {
                EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, button, RiderMenuButton.HintKey);
                Assert.IsTrue(Frames.RunUntil(() => pointerObject.activeSelf));
                Assert.AreSame(button.transform, pointerObject.transform.parent);
            }
            finally
            {
                pointerObject.transform.parent = null;
                Object.DestroyImmediate(button);
            }
            Assert.AreEqual(0, FoundationFixture.Logged(0, "TutorialPointerRequests"));
        }

        [Test]
        public void HighlightsAndPointerRequestsAreAnsweredApart()
        {
            EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, target, MainMenuScreen.TutorialHighlightLiteral, true);
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf, "a screen's own requests leave the highlight to the menu's");

            AnswerHighlights();
            EventBus.Broadcast(TutorialPointerRequests.ShowEvent, target, "badge");
            EventBus.Broadcast(TutorialPointerRequests.ShowAtEvent, target, "map", null, "Globe");
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf, "the menu's requests leave the screens' requests to theirs");
            Assert.AreEqual(0, FoundationFixture.Logged(0, "TutorialPointer"));
        }

        [Test]
        public void AHighlightWithoutATargetIsNamedAndPlacesNothing()
        {
            AnswerHighlights();
            // A main menu without its highlighted element asks for nothing.
            EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, null, MainMenuScreen.TutorialHighlightLiteral, true);
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "TutorialPointerRequests: a pointer request without a target"));
        }

        [Test]
        public void ARequestAtATargetIsProjectedThroughTheCameraItNames()
        {
            // The script host has no cameras: a projected placement without
            // one is the pointer's own refusal, so the request was projected.
            EventBus.Broadcast(TutorialPointerRequests.ShowAtEvent, target, "map", null, "Globe");
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "TutorialPointer: a projected placement needs a camera and a target"));
            Assert.AreEqual(0, FoundationFixture.Logged(0, "TutorialPointerRequests"));
        }

        [Test]
        public void ARequestWithoutATargetIsNamedAndPlacesNothing()
        {
            EventBus.Broadcast(TutorialPointerRequests.ShowEvent, null, "badge");
            EventBus.Broadcast(TutorialPointerRequests.ShowAtEvent, "not an object", "map", null, "Globe");
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.IsFalse(pointer.busy);
            Assert.AreEqual(2, FoundationFixture.Logged(0, "TutorialPointerRequests: a pointer request without a target"));
        }

        [Test]
        public void ARemovedListenerHearsNoMoreRequests()
        {
            Object.DestroyImmediate(listener);
            listener = new GameObject("Requests");
            EventBus.Broadcast(TutorialPointerRequests.ShowEvent, target, "badge");
            Frames.Run(3);
            Assert.IsFalse(pointerObject.activeSelf);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "TutorialPointerRequests"));
        }
    }
}
