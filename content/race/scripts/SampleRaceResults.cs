using OrvexEngine;

namespace Sample
{
    // Lays out the game's results screen over the race: the place, coins and
    // score rows and the coin reward the screen counts up, then its buttons:
    // the race again, and, where the build has the menu, back to it.
    public static class SampleRaceResults
    {
        // The rows' game labels and the text meshes they write, joined once
        // awake: the sample ships one language and its own font, so no font
        // replacement is looked up for them.
        static readonly System.Collections.Generic.List<LabelLink> pending =
            new System.Collections.Generic.List<LabelLink>();

        struct LabelLink
        {
            public LocalizedTextMesh text;
            public TextMesh mesh;
        }

        public static RaceResultsScreen Build(SampleRaceWidgets widgets, Transform parent, bool hasMenu)
        {
            var root = new GameObject("results");
            root.SetActive(false);
            root.transform.parent = parent;
            root.transform.localPosition = new Vector3(0f, 0f, -10f);
            Transform layout = root.transform;
            widgets.Box("backing", layout, 0f, -5f, 250f, 190f, SampleRaceWidgets.Backing, 4f);
            widgets.Label("title", layout, "Results", -40f, 70f, 20, SampleRaceWidgets.Gold);
            RaceResultsScreen screen = root.AddComponent<RaceResultsScreen>();
            screen.positionRow = Row(widgets, layout, "Place", 40f);
            screen.coinsRow = Row(widgets, layout, "Coins", 18f);
            screen.scoreRow = Row(widgets, layout, "Score", -4f);
            screen.rowGroupB = new[] { Row(widgets, layout, "Reward", -26f) };
            screen.rowGroupA = new ResultRow[0];
            screen.bonusRows = new ResultRow[0];
            screen.retryButton = widgets.Button("again", layout, "Again", -60f, -70f, 100f, 30f, SampleRaceWidgets.Plain);
            if (hasMenu)
                screen.thirdButton = widgets.Button("menu", layout, "Menu", 60f, -70f, 100f, 30f, SampleRaceWidgets.Go);
            PlaceDoubleReward(widgets, layout, screen);
            root.SetActive(true);
            foreach (LabelLink row in pending)
                row.text.textMesh = row.mesh;
            pending.Clear();
            return screen;
        }

        // The screen's double-reward button beside the reward row: the game
        // shows it only while a rewarded video is ready (the online game).
        static void PlaceDoubleReward(SampleRaceWidgets widgets, Transform layout, RaceResultsScreen screen)
        {
            screen.doubleRewardButton = widgets.Button("double", layout, "x2", 95f, -26f, 44f, 18f, SampleRaceWidgets.Go);
        }

        static ResultRow Row(SampleRaceWidgets widgets, Transform layout, string name, float y)
        {
            widgets.Label(name, layout, name, -100f, y, 14, Color.white);
            TextMesh value = widgets.Label(name + " value", layout, string.Empty, 40f, y, 14, Color.white);
            var row = new ResultRow();
            var holder = new GameObject(name + " text");
            holder.transform.parent = value.transform;
            row.text = holder.AddComponent<LocalizedTextMesh>();
            pending.Add(new LabelLink { text = row.text, mesh = value });
            return row;
        }
    }
}
