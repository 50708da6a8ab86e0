using OrvexEngine;

namespace Sample
{
    // Beside one of the game's definition cards on the shop's upgrades, which
    // fills itself from its start with the definition its data names: logs
    // what the card shows each time it is filled, for the tests. With a
    // popup named, a press of the card's menu button opens that popup for
    // the card's definition through the game's upgrade card, which holds the
    // popup input meanwhile (logged).
    public sealed class SampleDefinitionCard : MonoBehaviour
    {
        public DefinitionCard card;
        public string popup = string.Empty;

        string loggedTitle;
        string loggedLevel;

        // Only a fill of the card is logged, not its parts as laid out: taken
        // before any start, the card's own fill among them.
        public void Awake()
        {
            if (card == null)
                return;
            loggedTitle = TitleKey();
            loggedLevel = LevelKey();
        }

        public void Start()
        {
            if (card != null && !string.IsNullOrEmpty(popup))
                OpenPopupOnPress();
        }

        void OpenPopupOnPress()
        {
            MenuButton button = GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " has no menu button to open " + popup);
                return;
            }
            button.onFire = b =>
            {
                if (card.record != null && PopupManager.Exists)
                    StartCoroutine(UpgradeCard.ShowPopupFlagged(new MenuPopupRequest(popup, card.startTable, card.record.Id), false));
            };
            EventBus.AddListener(PopupInput.HeldEvent, this,
                                 p => Debug.Log(SampleBoot.Prefix + " " + name + " popup input held " + p.Get<bool>(0)));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        public void LateUpdate()
        {
            if (card == null)
                return;
            string title = TitleKey();
            string level = LevelKey();
            if (title == loggedTitle && level == loggedLevel)
                return;
            loggedTitle = title;
            loggedLevel = level;
            string what = card.record != null ? card.record.Id : "nothing";
            if (level != null && card.record != null)
                what += ", level " + level;
            Debug.Log(SampleBoot.Prefix + " " + gameObject.name + " shows " + what + " frame " + Time.frameCount);
        }

        string TitleKey()
        {
            return card.titleLabel != null ? card.titleLabel.Key : null;
        }

        string LevelKey()
        {
            var upgrade = card as UpgradeCard;
            return upgrade != null && upgrade.levelLabel != null ? upgrade.levelLabel.Key : null;
        }
    }
}
