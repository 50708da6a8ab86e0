using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class MenuSectionActivatorTests
    {
        readonly TestObjects objects = new TestObjects();
        GameObject root;
        GameObject holder;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            root = objects.Make(MenuSectionActivator.SectionRootName);
            holder = objects.Make("sections");
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
        }

        GameObject Section(string name)
        {
            GameObject section = objects.Make(name);
            section.transform.parent = root.transform;
            section.SetActive(false);
            return section;
        }

        static int SectionCount
        {
            get { return MenuSectionActivator.Sections.GetLength(0); }
        }

        [Test]
        public void EachSectionsEventSwitchesOnItsOwnChildOnly()
        {
            var sections = new GameObject[SectionCount];
            for (int i = 0; i < SectionCount; ++i)
                sections[i] = Section(MenuSectionActivator.Sections[i, 1]);
            GameObject other = Section("Other");
            holder.AddComponent<MenuSectionActivator>();
            for (int i = 0; i < SectionCount; ++i)
            {
                string sectionEvent = MenuSectionActivator.Sections[i, 0];
                EventBus.Broadcast(sectionEvent);
                for (int j = 0; j < SectionCount; ++j)
                    Assert.AreEqual(j <= i, sections[j].activeSelf, sectionEvent + " and section " + j);
                Assert.IsFalse(other.activeSelf, sectionEvent);
            }
            // A section already on stays on.
            EventBus.Broadcast(MenuSectionActivator.Sections[0, 0]);
            Assert.IsTrue(sections[0].activeSelf);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void ASectionTheRootLacksIsNamedOnceAndNothingElseSwitchesOn()
        {
            GameObject riders = Section("Riders");
            // A grandchild of that name is not the section.
            GameObject nested = objects.Make("Main");
            nested.transform.parent = riders.transform;
            nested.SetActive(false);
            holder.AddComponent<MenuSectionActivator>();
            EventBus.Broadcast(MenuSectionActivator.Sections[0, 0]);
            Assert.AreEqual(1, FoundationFixture.Logged(0, MenuSectionActivator.MissingSectionError + "Main"));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.IsFalse(riders.activeSelf);
            Assert.IsFalse(nested.activeSelf);
        }

        [Test]
        public void WithoutTheRootEverySectionsEventIsNamedAndTheTearDownStillListens()
        {
            Object.DestroyImmediate(root);
            var activator = holder.AddComponent<MenuSectionActivator>();
            Assert.IsNull(activator.sectionRoot);
            for (int i = 0; i < SectionCount; ++i)
                EventBus.Broadcast(MenuSectionActivator.Sections[i, 0]);
            for (int i = 0; i < SectionCount; ++i)
                Assert.AreEqual(1, FoundationFixture.Logged(0, MenuSectionActivator.MissingSectionError +
                                                                   MenuSectionActivator.Sections[i, 1]));
        }

        [Test]
        public void AGoneActivatorNoLongerHearsTheSectionsEvents()
        {
            GameObject main = Section(MenuSectionActivator.Sections[0, 1]);
            holder.AddComponent<MenuSectionActivator>();
            Object.DestroyImmediate(holder);
            EventBus.Broadcast(MenuSectionActivator.Sections[0, 0]);
            Assert.IsFalse(main.activeSelf);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }
    }
}
