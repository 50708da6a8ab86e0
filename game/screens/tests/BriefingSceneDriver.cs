using Newtonsoft.Json;
using OrvexEngine;

namespace Game.Tests
{
    // Runs the briefing scene in the headless player: two race briefings of
    // one mission with two objectives, one without a recommended rider and
    // one recommending a rider the player cannot afford. At `buyFrame` the
    // second one's bundle purchase is accepted. Each panel's look is logged.
    public sealed class BriefingSceneDriver : MonoBehaviour
    {
        public RaceBriefingPanel none, recommended;
        public GameObject model;
        public int buyFrame = 30;
        int startFrame = -1;
        bool loadingShown = true;
        float startTime;

        static readonly string Catalog = JsonConvert.SerializeObject(new {
            group = new[] { new { id = "g", next = "" } },
            definitions = new {
                main = new object[] {
                    new { id = "b_none", group = "g", type = "standard", mission = "story", candidateFilter = "None", textH = "fallback" },
                    new { id = "b_pick", group = "g", type = "standard", mission = "story", candidateFilter = "Named",
                          candidateArgument = "pick", candidateTable = "Riders" },
                },
            },
        });

        const string Missions = @"{
            ""statistics"": [ ""jumps"" ],
            ""groups"": [ { ""id"": ""story"", ""kind"": ""Story"", ""missions"": [
                { ""id"": ""jump_once"", ""name"": ""jump_once_text"", ""stat"": ""jumps"", ""target"": 1 },
                { ""id"": ""jump_more"", ""name"": ""jump_more_text"", ""stat"": ""jumps"", ""target"": 5 } ] } ]
        }";

        public void Start()
        {
            GameUtility.SetPrefString(PlayerProgressTracker.TableKey, Missions);
            gameObject.AddComponent<PlayerProgressTracker>().Initialise();
            gameObject.AddComponent<GeneralMissionManager>();
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(Catalog, false);
            ContentCatalogServices.Missions = new GeneralMissionCatalog();
            ContentCatalogServices.Roster = new TestCatalogRoster().Add("pick", true, false, 50, 0);
            BriefingServices.Current = new TestBriefingServices { model = model };
            MapNodeServices.ShowRequest = request => { request.result = 1; return null; };
            FoundationServices.DataTables = new TestDataTables().Add(0, "pick", false);
            SaveManager.Data.pointTotal = 0;
            Open(none, "b_none");
            Open(recommended, "b_pick");
            startFrame = Time.frameCount;
            startTime = Time.time;
        }

        static void Open(RaceBriefingPanel panel, string id)
        {
            panel.SetArguments(new EventPayload(new object[] { ContentCatalog.Instance.TryGetDefinition(id), false }));
            Report("setup", panel);
        }

        // The purchase popup answers within the frame; its grant follows a
        // frame later, so the look is reported a few frames on.
        public void Update()
        {
            if (startFrame < 0)
                return;
            int frame = Time.frameCount - startFrame;
            if (loadingShown && !recommended.loadingMark.activeSelf)
            {
                loadingShown = false;
                Debug.Log("briefing loading mark hidden " + (Time.time - startTime >= 0.5f ? "after" : "before") + " half a second");
            }
            if (frame == buyFrame)
                recommended.OnBundleClicked(null);
            else if (frame == buyFrame + 3)
                Report("bought", recommended);
        }

        // "briefing <when> <id> group <recommended|fallback> action <label> cards <shown of all>"
        static void Report(string when, RaceBriefingPanel panel)
        {
            string action = "none";
            foreach (GameObject label in new[] { panel.buyLabel, panel.bundleLabel, panel.selectLabel, panel.selectedMark,
                                                 panel.unaffordableLabel, panel.specialOfferLabel })
                if (label.activeSelf)
                    action = label.name;
            int cards = 0;
            foreach (MissionCard card in panel.objectiveCards)
                if (card.descriptionText.gameObject.activeSelf)
                    ++cards;
            Debug.Log("briefing " + when + " " + panel.definition.Id + " group " +
                      (panel.noRecommendationGroup.activeSelf ? "fallback" : "recommended") + " action " + action +
                      " cards " + cards + " of " + panel.objectiveCards.Length);
        }
    }
}
