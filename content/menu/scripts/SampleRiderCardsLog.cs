using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the game's row of rider cards on the rider screen: logs the
    // cards' looks for the tests as the screen fills them, again whenever a
    // rider is selected or the screen's view refreshed changes them.
    public sealed class SampleRiderCardsLog : MonoBehaviour
    {
        RiderViewList row;
        string logged;

        public void Start()
        {
            row = GetComponent<RiderViewList>();
            if (row == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the rider cards log has no row");
                return;
            }
            LogLooks();
            EventBus.AddListener(RiderSelectScreen.RiderViewRefreshedEvent, this, p => LogLooks());
            EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, this, p => LogLooks());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void LogLooks()
        {
            var looks = new List<string>();
            foreach (RiderItemView card in row.views)
                if (card != null && card.rider != null)
                    looks.Add(card.rider.id + (card.Owned ? " owned" : card.TokenCount > 0 ? " rides " + card.TokenCount : " locked"));
            string line = string.Join(", ", looks.ToArray());
            if (line == logged)
                return;
            logged = line;
            Debug.Log(SampleBoot.Prefix + " rider cards " + line);
        }
    }
}
