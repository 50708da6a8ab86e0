using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The screens' popups without prefabs: each request is recorded and
    // stays open until the test answers it (1 accepted, 2 declined) or
    // closes it without an answer (result 0, as when nothing could be shown).
    public sealed class ScriptedPopups
    {
        public readonly List<PopupDescriptor> shown = new List<PopupDescriptor>();
        public readonly List<Vector3> places = new List<Vector3>();
        public readonly List<int> closedFrames = new List<int>();
        readonly HashSet<PopupDescriptor> closed = new HashSet<PopupDescriptor>();

        public ScriptedPopups()
        {
            ScreenPopups.Show = (request, at) =>
            {
                shown.Add(request);
                places.Add(at);
                return PersistentCoroutineHost.Get().StartCoroutine(StayOpen(request));
            };
            ScreenPopups.ShowAfterClosing = (request, panels) => ScreenPopups.Show(request, Vector3.zero);
        }

        IEnumerator StayOpen(PopupDescriptor request)
        {
            while (request.result == 0 && !closed.Contains(request))
                yield return null;
        }

        public int Count
        {
            get { return shown.Count; }
        }

        public PopupDescriptor Last
        {
            get { return shown[shown.Count - 1]; }
        }

        public void Answer(int result)
        {
            Last.result = result;
        }

        public void CloseWithoutAnswer()
        {
            closed.Add(Last);
        }

        // The popup's texts as the request hands them to its panel.
        public string TextOf(int index, int argument)
        {
            return shown[index].GetArguments()[argument] as string;
        }
    }
}
