using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The menu screen that hosts the globe: builds it around the player's level,
// hides what new players should not see yet, and after each build runs the
// arrival chain of conditional popups.
public partial class WorldMapScreen : BaseBehaviour
{
    public const string MissionPopup = "mission";
    public const string FinalContentPopup = "finalContent";
    public const string PopupE = "popupE";
    public const string ArrivalDoneEvent = "ArrivalDone";
    public const string MapPopupRequestEvent = "MapPopupRequest";
    const int NewPlayerProgress = 2;

    public WorldGlobe globe;
    public GameObject rewardButton;
    public GameObject extraObject;
    public bool popupERequested;

    public static IWorldMapServices Services;

    public override void Awake()
    {
        EventBus.AddListener(GlobeEvents.CurrentFace, this, p => StartCoroutine(ArrivalChain(CurrentLevel())));
        EventBus.AddListener(MapPopupRequestEvent, this, p => popupERequested = true);
        EventBus.AddListener(FacebookFlow.LoggedInEvent, this, p => SocialStateChanged());
        EventBus.AddListener(FacebookFlow.LoggedOutEvent, this, p => SocialStateChanged());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public override void Start()
    {
        if (Services.ProgressCount <= NewPlayerProgress)
        {
            if (rewardButton != null)
                rewardButton.SetActive(false);
            if (extraObject != null)
                extraObject.SetActive(false);
        }
        if (globe != null)
            globe.StartPreloadShared(SetLightmaps);
        BindButtons();
        ShowSocialState();
        FocusGlobe();
    }

    // One lightmap entry per texture, the texture as its far map.
    public static void SetLightmaps(Texture2D[] textures)
    {
        LightmapSettings.lightmaps = LightmapsFor(textures);
    }

    public static LightmapData[] LightmapsFor(Texture2D[] textures)
    {
        var lightmaps = new LightmapData[textures != null ? textures.Length : 0];
        for (int i = 0; i < lightmaps.Length; ++i)
            lightmaps[i] = new LightmapData { lightmap = textures[i] };
        return lightmaps;
    }

    string CurrentLevel()
    {
        string id = Services.CurrentLevelId;
        return string.IsNullOrEmpty(id) ? null : id;
    }

    // The world and anchor of a level by the catalogue's order; false when no world lists it.
    public static bool FindLevel(string levelId, out string worldId, out int worldIndex, out int anchorIndex)
    {
        worldId = null;
        worldIndex = anchorIndex = 0;
        IList<IGlobeWorld> worlds = GlobeServices.Worlds();
        if (string.IsNullOrEmpty(levelId) || worlds == null)
            return false;
        for (int w = 0; w < worlds.Count; ++w)
        {
            if (worlds[w].Levels == null)
                continue;
            foreach (IGlobeLevel level in worlds[w].Levels)
                if (level.Id == levelId)
                {
                    worldId = worlds[w].Id;
                    worldIndex = w;
                    anchorIndex = level.AnchorIndex;
                    return true;
                }
        }
        return false;
    }

    void FocusGlobe()
    {
        string worldId;
        int world, anchor;
        string current = CurrentLevel();
        string fallback = Services.DefaultLevelId;
        if (current != null && !string.IsNullOrEmpty(fallback) && current != Services.DefaultLinkedLevelId &&
            FindLevel(current, out worldId, out world, out anchor))
        {
            globe.RequestBuild(world, anchor);
            return;
        }
        if (string.IsNullOrEmpty(fallback))
        {
            globe.RequestBuild(0, 0);
            return;
        }
        if (FindLevel(fallback, out worldId, out world, out anchor))
        {
            globe.RequestBuild(world, anchor);
            Services.FocusList.Add(fallback);
            return;
        }
        globe.RequestBuild(0, 0);
    }

    // One popup per run of saved missions of one group.
    public static List<string> MissionGroupsInOrder(List<string> missionIds, System.Func<string, string> groupOf)
    {
        var groups = new List<string>();
        string previous = null;
        foreach (string id in missionIds)
        {
            string group = groupOf(id);
            if (group == null)
                continue;
            if (groups.Count == 0 || group != previous)
                groups.Add(group);
            previous = group;
        }
        return groups;
    }

    public IEnumerator ArrivalChain(string levelId)
    {
        yield return null;
        foreach (string group in MissionGroupsInOrder(Services.MissionIds, Services.MissionGroupOf))
            yield return StartCoroutine(Services.ShowPopup(MissionPopup, group));
        if (popupERequested)
            yield return StartCoroutine(Services.ShowPopup(PopupE, false));
        if (levelId != null && Services.IsCompleted(levelId) && Services.FinalContentLevelId == levelId &&
            !Services.AnnouncedLevels.Contains(levelId))
        {
            Services.AnnouncedLevels.Add(levelId);
            Services.Save();
            EventBus.Broadcast(GlobeEvents.InputEnabled, false);
            yield return StartCoroutine(Services.ShowPopup(FinalContentPopup, levelId));
            EventBus.Broadcast(GlobeEvents.InputEnabled, true);
        }
        EventBus.Broadcast(ArrivalDoneEvent);
    }
}
