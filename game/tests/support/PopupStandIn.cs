using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The screens' popups stood in for: every notice asked for is recorded
    // and stays open, as a popup would, until the test closes it or the game
    // closes the panels of a kind.
    public class PopupStandIn
    {
        public readonly List<PopupDescriptor> shown = new List<PopupDescriptor>();
        public PopupDescriptor open;
        public int closedByGame;
        readonly MonoBehaviour runner;

        // The runner carries the wait of each open notice; the owner holds the
        // close listener (the test removes or clears the bus's listeners).
        public PopupStandIn(MonoBehaviour runner, object owner)
        {
            this.runner = runner;
            ScreenPopups.Show = (request, at) =>
            {
                shown.Add(request);
                open = request;
                return this.runner.StartCoroutine(WhileOpen(request));
            };
            EventBus.AddListener(PopupEvents.ClosePanelsOfKind, owner, p =>
            {
                if (open == null)
                    return;
                ++closedByGame;
                Close(2);
            });
        }

        IEnumerator WhileOpen(PopupDescriptor request)
        {
            while (open == request)
                yield return null;
        }

        public void Close(int result)
        {
            open.result = result;
            open = null;
        }
    }
}
