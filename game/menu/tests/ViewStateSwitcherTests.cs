using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ViewStateSwitcherTests
    {
        readonly TestObjects objects = new TestObjects();
        ViewStateSwitcher switcher;
        ViewGroup group;

        [SetUp]
        public void Begin()
        {
            switcher = objects.Make("switcher").AddComponent<ViewStateSwitcher>();
            group = new ViewGroup();
            switcher.groups.Add(group);
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            Frames.Run(1);
        }

        // A view of one object whose out-sequence lasts outSeconds and whose
        // in-sequence moves it to x = 5.
        ViewState AddView(string key, float outSeconds, bool active)
        {
            GameObject shown = objects.Make(key);
            SequencePlayer player = shown.AddComponent<SequencePlayer>();
            foreach (string name in new[] { ViewStateSwitcher.OutSequenceName, ViewStateSwitcher.InSequenceName })
            {
                var clip = new SequenceClip(name);
                clip.duration = name == ViewStateSwitcher.OutSequenceName ? outSeconds : 0.04f;
                SequenceChannel position = clip.channels[SequenceClip.PositionChannel];
                position.enabled = true;
                position.keys.Add(new Vector4(0f, 0f, 0f, 0f));
                position.keys.Add(new Vector4(name == ViewStateSwitcher.InSequenceName ? 5f : -5f, 0f, 0f, 0f));
                player.clips.Add(clip);
            }
            player.holdIndex = true;
            player.Awake();
            var view = new ViewState();
            view.objects.Add(shown);
            view.players.Add(player);
            view.SetActive(active);
            group.keys.Add(key);
            group.views.Add(view);
            return view;
        }

        [Test]
        public void TheNewViewComesInOnlyWhenTheLongestOutSequenceIsOver()
        {
            ViewState quick = AddView("quick", 0.1f, true);
            ViewState slow = AddView("slow", 0.4f, true);
            ViewState next = AddView("next", 0.1f, false);
            switcher.Awake();
            Assert.AreEqual(0.4f, slow.outDuration, 1e-6f);

            switcher.Enqueue(0, "next");
            Assert.IsNotNull(switcher.ProcessQueue());
            Assert.IsTrue(quick.players[0].IsPlaying() && slow.players[0].IsPlaying(), "both leave together");
            Assert.AreEqual(2, group.targetIndex);
            Frames.Run(10);
            Assert.IsFalse(next.active, "still waiting for the slow view");
            Assert.IsTrue(Frames.RunUntil(() => next.active, 30));
            Assert.IsFalse(quick.active || slow.active);
            Assert.IsFalse(quick.objects[0].activeSelf);
            Assert.AreEqual(2, group.currentIndex);
            Assert.AreEqual(ViewStateSwitcher.InSequenceName, next.players[0].current.name);
        }

        [Test]
        public void ReapplyingShowsTheCurrentViewAgainWithoutItsOutSequence()
        {
            ViewState first = AddView("first", 0.3f, true);
            ViewState second = AddView("second", 0.3f, false);
            switcher.Awake();
            group.currentIndex = 0;
            switcher.ProcessQueue();
            Assert.IsFalse(first.players[0].IsPlaying(), "the current view plays no out-sequence");
            Frames.Run(2);
            Assert.IsTrue(first.active);
            Assert.IsFalse(second.active);
            Assert.AreEqual(ViewStateSwitcher.InSequenceName, first.players[0].current.name);
        }
    }
}
