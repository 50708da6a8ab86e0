using OrvexEngine;

namespace Sample
{
    // The menu's "Map" entry: opens the game's world map, a popup of the
    // menu's resources.
    public static class SampleMap
    {
        public const string MapPopup = "Map";

        public static void AddEntry(Transform layout, float x, float y)
        {
            MenuButton entry = SampleWidgets.Button("map", layout, SampleTexts.Get("menu_map"), x, y, 60f, 26f, SampleWidgets.Plain);
            entry.onFire = b =>
            {
                if (PopupManager.Exists)
                    PopupManager.Instance.Show(new MenuPopupRequest(MapPopup));
            };
        }
    }
}
