using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Map nodes: their looks by kind and state, the gates and the race starts.
    [TestFixture]
    public class ContentMapNodeTests
    {
        TestMapNodeServices services;
        // The answer each request gets, by its instance name; 1 when absent.
        Dictionary<string, int> answers;
        ContentCatalog catalog;
        TestCatalogMissions missions;
        GameObject root;
        ContentMapNode node;
        int flowEnded;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            MapNodeServices.Reset();
            CurrencyWallet.Reset();
            ContentMapNode.busy = false;
            ContentMapNode.TouchInputEnabled = true;
            catalog = ContentCatalog.Instance;
            missions = new TestCatalogMissions();
            ContentCatalogServices.Missions = missions;
            services = new TestMapNodeServices();
            MapNodeServices.Current = services;
            answers = new Dictionary<string, int>();
            MapNodeServices.ShowRequest = request =>
            {
                int answer;
                request.result = answers.TryGetValue(request.instanceName, out answer) ? answer : 1;
                return null;
            };
            flowEnded = 0;
            SaveManager.Data.selectedItemIds[0] = "rider";
            SaveManager.Data.ownedItems[0].Add(new OwnedItemRecord { id = "rider", count = 1 });
            EventBus.AddListener(ContentMapNode.RaceFlowEndedEvent, this, p => ++flowEnded);
            root = BuildNode();
            node = root.GetComponent<ContentMapNode>();
            Frames.Run(1);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(root);
            MapNodeServices.Reset();
            CurrencyWallet.Reset();
            CatalogFixture.Reset();
        }

        static GameObject BuildNode()
        {
            var go = new GameObject("node");
            var n = go.AddComponent<ContentMapNode>();
            n.partA = Part(go, "A");
            n.partB = Part(go, "B");
            n.partC = Part(go, "C");
            n.buttonA = n.partA.gameObject.AddComponent<UIItem>();
            n.buttonB = n.partB.gameObject.AddComponent<UIItem>();
            n.buttonC = n.partC.gameObject.AddComponent<UIItem>();
            n.gate = Child(go, "gate");
            n.gateButton = n.gate.AddComponent<UIItem>();
            n.gateUnlockableMarker = Child(n.gate, "marker");
            n.pipRoot = Child(go, "pips");
            for (int i = 0; i < 2; ++i)
            {
                GameObject pip = Child(n.pipRoot, "pip" + i);
                pip.SetActive(false);
                n.pips.Add(pip);
            }
            n.typeSixExtra = Child(go, "six");
            n.unlockedExtra = Child(go, "extra");
            n.defaultStyleA = Child(go, "defaultA");
            n.defaultStyleB = Child(go, "defaultB");
            return go;
        }

        static GameObject Child(GameObject parent, string name)
        {
            var child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        static Component Part(GameObject parent, string name)
        {
            return Child(parent, "part" + name).transform;
        }

        ContentDefinition Load(params object[] members)
        {
            var all = new List<object>(members);
            all.InsertRange(0, new object[] { "flagB", "false", "flagC", "false" });
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("done", "g"), CatalogFixture.Def("n", "g", all.ToArray())), false);
            return catalog.TryGetDefinition("n");
        }

        void Setup(params object[] members)
        {
            node.Setup(Load(members), null, null);
        }

        [Test]
        public void RevealAllOpensEveryLookAndRemovesGates()
        {
            MapNodeServices.RevealAll = true;
            var cases = new[] {
                new object[] { "standard", "B", 8 }, new object[] { "missionevent", "A", 6 }, new object[] { "keyed", "A", 5 },
                new object[] { "buttonb", "A", 6 }, new object[] { "buttona", "A", 6 }, new object[] { "other", "B", 8 },
            };
            missions.Add("m", "o1", 1);
            foreach (object[] c in cases)
            {
                node.buttonA.onClick = node.buttonB.onClick = null;
                // A locked definition (points short) with an open objective.
                Setup("type", c[0], "mission", "m", "objectivePoints", 5);
                Component marker = (string)c[1] == "A" ? node.partA : node.partB;
                Assert.IsTrue(marker.gameObject.activeSelf, (string)c[0]);
                Assert.IsNotNull(marker.GetComponent<UIItem>().onClick, (string)c[0]);
                Assert.AreEqual(c[2], node.raceMode, (string)c[0]);
            }
            Setup("type", "special", "objectivePoints", 5);
            Assert.IsFalse(node.gate.activeSelf);
            Assert.IsTrue(node.gateUnlockableMarker.activeSelf);
        }

        [Test]
        public void ALockedNodeKeepsItsButtonInertAndMarksItDisabled()
        {
            var disabled = new List<object>();
            EventBus.AddListener(ContentMapNode.ButtonStateEvent, this, p => disabled.Add(p.Get<object>(0)));
            Setup("type", "standard", "objectivePoints", 5);
            Assert.IsTrue(node.partB.gameObject.activeSelf);
            Assert.IsNull(node.buttonB.onClick);
            CollectionAssert.AreEqual(new object[] { node.buttonB }, disabled);
        }

        [Test]
        public void AScreenNodeLooksLockedButOpensItsScreen()
        {
            var disabled = 0;
            EventBus.AddListener(ContentMapNode.ButtonStateEvent, this, p => ++disabled);
            Setup("type", "screen");
            Assert.IsTrue(node.partA.gameObject.activeSelf);
            Assert.IsTrue(node.typeSixExtra.activeSelf);
            Assert.IsFalse(node.pipRoot.activeSelf);
            Assert.AreEqual(1, disabled);
            node.buttonA.onClick(node.buttonA);
            Assert.IsTrue(Frames.RunUntil(() => node.focusDone));
            CollectionAssert.AreEqual(new[] { "screen n" }, services.calls);
        }

        [Test]
        public void AMissionNodeWithAllObjectivesDoneLooksLikeARace()
        {
            missions.Add("m", "o1", 1, "o2", 1);
            missions.completedObjectives.AddRange(new[] { "o1", "o2" });
            Setup("type", "missionevent", "mission", "m");
            Assert.IsTrue(node.partB.gameObject.activeSelf);
            Assert.IsFalse(node.partA.gameObject.activeSelf);
            Assert.AreEqual(8, node.raceMode);
            Assert.IsNotNull(node.buttonB.onClick);
            Assert.IsTrue(node.pips.TrueForAll(p => p.activeSelf), "one pip per completed objective");

            missions.completedObjectives.Remove("o2");
            foreach (GameObject pip in node.pips)
                pip.SetActive(false);
            Setup("type", "missionevent", "mission", "m");
            Assert.IsTrue(node.partA.gameObject.activeSelf);
            Assert.AreEqual(6, node.raceMode);
            Assert.IsTrue(node.pips[0].activeSelf);
            Assert.IsFalse(node.pips[1].activeSelf);
        }

        [Test]
        public void ANewlyUnlockedGateOpensOnlyThroughItsAnimationOrTheConfiguredId()
        {
            var listener = new GameObject("listener");
            listener.SetActive(false);
            try
            {
                node.Setup(Load("type", "special"), null, listener);
                Assert.IsTrue(node.gate.activeSelf);
                Assert.IsNull(node.gateButton.onClick, "no button for a newly unlocked gate");
                // The configuration table lives for the run: the configured gate is another id.
                GameConfig.AddIfAbsent(ContentMapNode.ConfiguredGateKey, "configured");
                catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                    CatalogFixture.Def("configured", "g", "type", "special")), true);
                node.Setup(catalog.TryGetDefinition("configured"), null, listener);
                Assert.IsNotNull(node.gateButton.onClick, "except the configured one");
                node.gateButton.onClick = null;
    
                node.Setup(Load("type", "special"), null, listener);
                EventBus.Broadcast(ContentMapNode.GateEvent);
                Assert.IsTrue(ContentMapNode.busy);
                Assert.IsTrue(Frames.RunUntil(() => !ContentMapNode.busy, 2000));
                Assert.IsTrue(listener.activeSelf);
                Assert.IsFalse(node.gate.activeSelf);
                Assert.AreEqual(2, catalog.GetState(catalog.TryGetDefinition("n"), false), "seen after its opening");
                CollectionAssert.AreEqual(new[] { "area n", "next area" }, services.calls, "one opening after three set-ups");
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(listener);
            }
        }

        [Test]
        public void ADeclinedBriefingStopsTheRaceAndResetsTheMission()
        {
            SaveManager.Data.counterA = 100;
            Setup("type", "standard", "flagB", "true", "mission", "m", "entryFee", 10);
            answers["RaceBriefing"] = 2;
            var shown = new List<string>();
            var show = MapNodeServices.ShowRequest;
            MapNodeServices.ShowRequest = r => { shown.Add(r.instanceName); return show(r); };
            node.buttonB.onClick(node.buttonB);
            Frames.Run(5);
            CollectionAssert.AreEqual(new[] { "mode 8", "started n", "reset mission", "mission m", "reset mission" }, services.calls);
            CollectionAssert.AreEqual(new[] { "RaceBriefing" }, shown);
            Assert.AreEqual(1, flowEnded);
        }

        [Test]
        public void ABalanceOfExactlyTheFeeLaunchesWithoutAsking()
        {
            SaveManager.Data.counterA = 10;
            Setup("type", "standard", "entryFee", 10, "textA", "level1");
            node.buttonB.onClick(node.buttonB);
            Assert.IsTrue(Frames.RunUntil(() => services.calls.Contains("enter 8 False")));
            CollectionAssert.DoesNotContain(services.calls, "coins");
            Assert.AreEqual("n", SaveManager.Data.currentDefinitionId);
            Assert.AreEqual(1, flowEnded);

            services.calls.Clear();
            SaveManager.Data.counterA = 9;
            answers["coins"] = 2;
            node.buttonB.onClick(node.buttonB);
            Frames.Run(5);
            CollectionAssert.Contains(services.calls, "coins");
            CollectionAssert.DoesNotContain(services.calls, "close");
        }

        [Test]
        public void AnIntroThatFailsToLoadEntersTheRaceWithInputRestored()
        {
            SaveManager.Data.counterA = 10;
            // No objectives count as all done: the race look.
            Setup("type", "keyed", "intro", "intro1", "mission", "m");
            node.buttonB.onClick(node.buttonB);
            Assert.IsTrue(Frames.RunUntil(() => services.calls.Exists(c => c.StartsWith("enter"))));
            CollectionAssert.Contains(services.calls, "intro intro1");
            CollectionAssert.Contains(services.calls, "enter 8 True", "a first training run");
            Assert.IsTrue(ContentMapNode.TouchInputEnabled);
            CollectionAssert.Contains(SaveManager.Data.claimedIds, "intro1");
            CollectionAssert.IsSubsetOf(ContentMapNode.StarterVariantIds, SaveManager.Data.FindOwnedItem(0, "rider").variants);

            // With a completed training sibling in its group, and the intro played.
            services.calls.Clear();
            catalog.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } }, CatalogFixture.Def("sibling", "g", "type", "keyed")), true);
            node.buttonB.onClick(node.buttonB);
            Assert.IsTrue(Frames.RunUntil(() => services.calls.Exists(c => c.StartsWith("enter"))));
            CollectionAssert.Contains(services.calls, "enter 8 False");
            CollectionAssert.DoesNotContain(services.calls, "intro intro1");
        }
    }
}
