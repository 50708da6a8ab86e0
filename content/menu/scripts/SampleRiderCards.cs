using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the game's row of rider cards on the rider screen: fills the row
    // with the game data's riders, in the table's order, once the screen
    // shows; the game leaves filling the row to whichever screen hosts it.
    // The cards pass no choice back, so the row hands them no callbacks.
    // A card refreshes itself on an unlock only; a trial bought selects its
    // rider, and a rider selected or the screen's view refreshed refreshes
    // the cards, so that none still reads "Locked" for a rider held with
    // tokens.
    // Logs the cards' looks for the tests, again whenever they change.
    public sealed class SampleRiderCards : MonoBehaviour
    {
        public const int RiderTable = 0;

        RiderViewList row;
        string logged;

        public void Start()
        {
            row = GetComponent<RiderViewList>();
            if (row == null || GameDataTables.Instance == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the rider cards have no row or no game data");
                return;
            }
            List<string> riders = GameDataTables.Instance.GetTableEntries(RiderTable);
            row.Fill(riders, null, null, null);
            LogLooks();
            EventBus.AddListener(RiderSelectScreen.RiderViewRefreshedEvent, this, p => RefreshCards());
            EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, this, p => RefreshCards());
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void RefreshCards()
        {
            foreach (RiderItemView card in row.views)
                if (card != null && card.rider != null)
                    card.Refresh();
            LogLooks();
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
