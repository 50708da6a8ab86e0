using System.Collections.Generic;
using System.Text;
using OrvexEngine;

namespace Sample
{
    // Beside the game's level displays on "Popups/ShopLevels": half a second
    // after the popup opens (once the stat bar's transition has played) it
    // logs what each display shows, for the tests. The game fills them as
    // the popup opens; the sample only reads them.
    public sealed class SampleLevelDisplays : MonoBehaviour
    {
        public StatLevelBar statBar;
        public UpgradeLevelPanel levelPanel;
        public SelectionVariantSwitcher switcher;
        public TableCarouselFiller tableFiller;
        public ItemCarousel letterCarousel;

        const int ReportFrame = 15;

        int frames;

        public void Update()
        {
            if (++frames == ReportFrame)
                Report();
        }

        void Report()
        {
            if (statBar != null)
                Debug.Log(SampleBoot.Prefix + " levels stat " + Icons(statBar.baseIcons) + " base, " +
                          Icons(statBar.filledIcons) + " filled, " + Icons(statBar.emptyIcons) + " empty");
            if (levelPanel != null)
                Debug.Log(SampleBoot.Prefix + " levels level " +
                          (levelPanel.levelText != null ? levelPanel.levelText.Key : "-") + ", bars " +
                          Bar(levelPanel.maximumBar) + " " + Bar(levelPanel.currentBar) + " " +
                          Bar(levelPanel.nextBar));
            if (switcher != null)
                Debug.Log(SampleBoot.Prefix + " levels variant " + Shown(switcher.variants));
            if (letterCarousel != null)
                Debug.Log(SampleBoot.Prefix + " levels letter cards " + Names(letterCarousel));
            if (tableFiller != null && tableFiller.carousel != null)
                Debug.Log(SampleBoot.Prefix + " levels table cards " + Names(tableFiller.carousel) +
                          (tableFiller.populated ? " populated" : " not populated"));
        }

        static int Icons(List<GameObject> icons)
        {
            int shown = 0;
            foreach (GameObject icon in icons)
                if (icon != null && icon.activeSelf)
                    ++shown;
            return shown;
        }

        static string Bar(ResizableBar bar)
        {
            if (bar == null || !bar.gameObject.activeSelf)
                return "hidden";
            return bar.dimensions.x.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        static string Shown(GameObject[] variants)
        {
            var names = new StringBuilder();
            foreach (GameObject variant in variants)
                if (variant != null && variant.activeSelf)
                    names.Append(names.Length > 0 ? " " : string.Empty).Append(variant.name);
            return names.Length > 0 ? names.ToString() : "none";
        }

        static string Names(ItemCarousel carousel)
        {
            var names = new StringBuilder();
            foreach (Transform item in carousel.items)
                if (item != null)
                    names.Append(names.Length > 0 ? " " : string.Empty).Append(item.name);
            return names.Length > 0 ? names.ToString() : "none";
        }
    }
}
