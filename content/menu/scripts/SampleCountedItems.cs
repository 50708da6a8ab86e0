using OrvexEngine;

namespace Sample
{
    // Beside the game's counted items screen on "Popups/MenuPanelE": the popup
    // manager opens the prefab's panel, while the screen wants to be shown,
    // which the data cannot hold; shows it once, in its first frame, when
    // every part of the popup has started and listens, and has its icon row
    // show one icon per new item, a count the game leaves to the screen's
    // content.
    public sealed class SampleCountedItems : MonoBehaviour
    {
        public CountedItemsScreen screen;
        public IconRow row;

        bool shown;

        public void Update()
        {
            if (shown)
                return;
            shown = true;
            if (screen == null)
            {
                Debug.LogError(SampleBoot.Prefix + " " + name + " has no screen to show");
                return;
            }
            screen.Show();
            if (row != null)
                row.ShowCount(0, screen.newItems.Count);
        }
    }
}
