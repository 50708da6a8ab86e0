using OrvexEngine;

namespace Sample
{
    // Beside a menu button of the description whose popup needs arguments
    // the data cannot hold: a definition of the content catalogue (named by
    // its id), an item of the game's data tables (its id and table), or a
    // text of the string table (its key), which the information popups show
    // as they are given it, with a second text after it when one is named,
    // or the texts of lines and the list's length after it when lines are
    // named. Which content a button shows is the sample's choice.
    public sealed class SamplePopupArguments : MonoBehaviour
    {
        public string popup = string.Empty;
        public string definition = string.Empty;
        public string item = string.Empty;
        public int table;
        public string text = string.Empty;
        public string second = string.Empty;
        public string[] lines = new string[0];
        public float length;

        public void Start()
        {
            MenuButton button = GetComponent<MenuButton>();
            if (button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " button has no menu button to open " + popup);
                return;
            }
            button.onFire = b => Open();
        }

        void Open()
        {
            if (!PopupManager.Exists)
                return;
            if (text.Length > 0)
            {
                LocalizationStringTable strings = LocalizationStringTable.Instance;
                if (second.Length > 0)
                {
                    PopupManager.Instance.Show(new MenuPopupRequest(popup, strings.GetString(text), strings.GetString(second)));
                    return;
                }
                if (lines.Length == 0)
                {
                    PopupManager.Instance.Show(new MenuPopupRequest(popup, strings.GetString(text)));
                    return;
                }
                var shown = new string[lines.Length];
                for (int i = 0; i < lines.Length; ++i)
                    shown[i] = strings.GetString(lines[i]);
                PopupManager.Instance.Show(new MenuPopupRequest(popup, strings.GetString(text), shown, length));
                return;
            }
            if (definition.Length == 0)
            {
                PopupManager.Instance.Show(new MenuPopupRequest(popup, item, table));
                return;
            }
            ContentDefinition found = PopupServices.Content != null ? PopupServices.Content.TryGetDefinition(definition) : null;
            if (found == null)
            {
                Debug.LogError(SampleBoot.Prefix + " no content definition " + definition + " for " + popup);
                return;
            }
            PopupManager.Instance.Show(new MenuPopupRequest(popup, found));
        }
    }
}
