using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the game's row of rider cards on the rider screen: fills the row
    // with the game data's riders, in the table's order, once the screen
    // shows; the game leaves filling the row to whichever screen hosts it.
    // The cards pass no choice back, so the row hands them no callbacks.
    // Logs each card's look for the tests.
    public sealed class SampleRiderCards : MonoBehaviour
    {
        public const int RiderTable = 0;

        public void Start()
        {
            RiderViewList row = GetComponent<RiderViewList>();
            if (row == null || GameDataTables.Instance == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the rider cards have no row or no game data");
                return;
            }
            List<string> riders = GameDataTables.Instance.GetTableEntries(RiderTable);
            row.Fill(riders, null, null, null);
            var looks = new List<string>();
            foreach (RiderItemView card in row.views)
                if (card != null && card.rider != null)
                    looks.Add(card.rider.id + (card.Owned ? " owned" : card.TokenCount > 0 ? " rides " + card.TokenCount : " locked"));
            Debug.Log(SampleBoot.Prefix + " rider cards " + string.Join(", ", looks.ToArray()));
        }
    }
}
