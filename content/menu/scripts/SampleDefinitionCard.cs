using OrvexEngine;

namespace Sample
{
    // Beside one of the game's definition cards on the shop's upgrades: asks
    // the card to show a definition of the game data, the one it names or,
    // without a name, the player's selected item of its table (no game screen
    // picks what the cards show, so which definition is the sample's choice).
    // Logs what the card shows each time it is filled, for the tests.
    public sealed class SampleDefinitionCard : MonoBehaviour
    {
        public DefinitionCard card;
        public int table;
        public string entryId = string.Empty;

        string logged;

        public void Start()
        {
            if (card == null)
                return;
            string id = entryId;
            if (string.IsNullOrEmpty(id) && SaveManager.Data != null)
                id = SaveManager.Data.GetSelectedItemId(table);
            // Only a fill of the card is logged, not its parts as laid out.
            logged = Shown();
            card.ShowTableEntry(table, id);
        }

        public void LateUpdate()
        {
            if (card == null)
                return;
            string shown = Shown();
            if (shown == logged)
                return;
            logged = shown;
            string what = card.record != null ? card.record.Id : "nothing";
            var upgrade = card as UpgradeCard;
            if (upgrade != null && upgrade.levelLabel != null && card.record != null)
                what += ", level " + upgrade.levelLabel.Key;
            Debug.Log(SampleBoot.Prefix + " " + gameObject.name + " shows " + what + " frame " + Time.frameCount);
        }

        string Shown()
        {
            var upgrade = card as UpgradeCard;
            string level = upgrade != null && upgrade.levelLabel != null ? upgrade.levelLabel.Key : null;
            return (card.titleLabel != null ? card.titleLabel.Key : null) + "|" + level;
        }
    }
}
