using OrvexEngine;

namespace Sample
{
    // Beside a menu button of the description whose popup needs arguments
    // the data cannot hold: a definition of the content catalogue (named by
    // its id), an item of the game's data tables (its id and table), or a
    // text of the string table (its key), which the information popups show
    // as they are given it, with a second text after it when one is named,
    // or the texts of lines and the list's length after it when lines are
    // named. Which content a button shows is the sample's choice. The
    // catalogue holds no end for a definition: a weekend special, named
    // so, ends when this week's weekend does, so that its popup counts down.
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
        public int endsWithTheWeekend;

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
            if (endsWithTheWeekend != 0)
                found.endTime = EndOfTheWeekend(GameClock.Now());
            PopupManager.Instance.Show(new MenuPopupRequest(popup, found));
        }

        // The Monday midnight after the moment, the weekend's Sunday counted in.
        public static System.DateTime EndOfTheWeekend(System.DateTime now)
        {
            int daysToMonday = ((int)System.DayOfWeek.Monday - (int)now.DayOfWeek + 7) % 7;
            if (daysToMonday == 0)
                daysToMonday = 7;
            return now.Date.AddDays(daysToMonday);
        }
    }
}
