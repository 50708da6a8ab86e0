using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A popup panel that records its arguments and closes when told to.
    public class RecordingPanel : MenuPanel
    {
        public object[] received;
        public int opened;

        public override void SetArguments(EventPayload arguments)
        {
            received = new object[arguments.Count];
            for (int i = 0; i < arguments.Count; ++i)
                received[i] = Argument(arguments, i);
        }

        public override void Close(EventPayload result)
        {
            if (IsAccept(result))
                accepted = true;
            else
                dismissed = true;
        }

        public override void Open()
        {
            ++opened;
            base.Open();
        }
    }

    // A descriptor whose prefab is a template object of the test, not a resource.
    public sealed class TemplateDescriptor : PopupDescriptor
    {
        public GameObject template;
        public object[] arguments = new object[0];
        public int instantiated;

        public override object[] GetArguments()
        {
            return arguments;
        }

        public override void Init()
        {
            Init("test/template", "TemplatePopup");
        }

        protected override Object LoadPrefab()
        {
            ++instantiated;
            return template;
        }
    }

    public abstract class PopupTest
    {
        protected readonly TestObjects objects = new TestObjects();
        protected PopupManager manager;
        protected readonly List<string> events = new List<string>();
        readonly object listener = new object();

        [SetUp]
        public void BeginPopups()
        {
            FoundationFixture.Reset();
            events.Clear();
            TouchQuery.TouchEnabled = true;
            LogProbe.LogStart();
            manager = objects.Make("popups").AddComponent<PopupManager>();
            foreach (string name in new[] { PopupEvents.Opening, PopupEvents.Shown, PopupEvents.Closed, PopupEvents.AllClosed })
            {
                string recorded = name;
                EventBus.AddListener(name, listener, p => events.Add(recorded));
            }
        }

        [TearDown]
        public void EndPopups()
        {
            LogProbe.LogStop();
            foreach (PopupEntry entry in manager.entries)
                if (entry.popupObject != null)
                    Object.DestroyImmediate(entry.popupObject);
            objects.DestroyAll(true);
            EventBus.Clear();
            TouchQuery.TouchEnabled = true;
        }

        // An inactive template with a recording panel, or with the given panel kind.
        protected TemplateDescriptor Descriptor<T>(params object[] arguments) where T : MenuPanel
        {
            // Inactive before the panel is added, so that it never wakes and
            // hears no close events as a prefab would not.
            GameObject template = objects.Make("template");
            template.SetActive(false);
            template.AddComponent<T>();
            return new TemplateDescriptor { template = template, arguments = arguments };
        }

        protected T OpenPanel<T>(int index = -1) where T : MenuPanel
        {
            int at = index < 0 ? manager.entries.Count - 1 : index;
            return manager.entries[at].popupObject.GetComponent<T>();
        }

        protected static void Close(MenuPanel panel, string result)
        {
            panel.Close(new EventPayload(new object[] { result }));
        }
    }
}
