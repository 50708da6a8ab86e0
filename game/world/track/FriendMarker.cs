using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Two signs along the track: the first shows the next friend ahead and their
// score; when the player's distance passes it, the second sign with that
// friend's picture glides for one second to the anchor, the pass is
// announced, and the first sign moves on. One friend is passed per frame.
public class FriendMarker : BaseBehaviour
{
    public const string FriendPassedEvent = "FriendPassed";
    public const string MarkerShaderName = "Unlit/Texture";
    public const string ScoreFormat = "{0}m";
    public const string PassedRoutineName = "PassedRoutine";
    const float PassedSeconds = 1f;

    public SocialPlayer current;
    public List<SocialPlayer> entries;
    public Component nextSign;
    public Renderer nextRenderer;
    public Component passedSign;
    public Renderer passedRenderer;
    public Component anchor;
    public TextLabel scoreLabel;
    public Texture defaultPicture;
    public Texture ownPicture;
    public Material nextMaterial;
    public Material passedMaterial;
    public int nextIndex;
    public bool showForMode;
    public Vector3 passedStart;
    public Vector3 passedEnd;
    public bool animating;

    // The race's mode once the session and the run's statistics exist; null before.
    public static System.Func<int?> RaceMode = CurrentRaceMode;
    // Logged into a social network, or the saved social flag.
    public static System.Func<bool> SocialLoggedIn = LoggedIntoANetwork;
    // The player's distance in this race.
    public static System.Func<float> PlayerDistance = () => RaceState.distanceStat;
    public static System.Func<string> FacebookId = () =>
        FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn ? FacebookFlow.Instance.LocalPlayerId : null;

    static int? CurrentRaceMode()
    {
        if (RaceServices.Session == null || RaceServices.Flow == null)
            return null;
        return RaceServices.Flow.RaceMode;
    }

    static bool LoggedIntoANetwork()
    {
        if (FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn)
            return true;
        if (GameCenterManager.Exists && GameCenterManager.Instance.IsAuthenticated)
            return true;
        return FacebookFlow.RememberedLogin;
    }

    public override void Start()
    {
        if (!CanShow())
        {
            // The prefab's signs must not stand there empty.
            SetShown(nextSign, false);
            SetShown(passedSign, false);
            SetShown(scoreLabel, false);
            enabled = false;
            return;
        }
        Init();
        StartCoroutine(ModeRoutine());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // Made on first use: a race without pictures needs none.
    static Material MarkerMaterial(ref Material material)
    {
        if (material == null)
        {
            Shader shader = Shader.Find(MarkerShaderName);
            if (shader != null)
                material = new Material(shader);
        }
        return material;
    }

    public bool CanShow()
    {
        if (nextSign == null || passedSign == null || anchor == null || scoreLabel == null)
            return false;
        return SocialLoggedIn();
    }

    public void Init()
    {
        nextRenderer = nextSign.GetComponent<Renderer>();
        passedRenderer = passedSign.GetComponent<Renderer>();
        passedStart = nextSign.transform.position - nextSign.transform.forward;
        passedEnd = anchor.transform.position;
        SetShown(passedSign, false);
    }

    IEnumerator ModeRoutine()
    {
        int? mode;
        while ((mode = RaceMode()) == null)
            yield return null;
        showForMode = mode == 1 || mode == 8;
    }

    static void SetShown(Component part, bool shown)
    {
        if (part != null && part.gameObject.activeSelf != shown)
            part.gameObject.SetActive(shown);
    }

    public void Update()
    {
        FriendScores scores = FriendScores.Instance;
        if (showForMode && scores != null && scores.loaded)
        {
            if (entries == null || entries.Count == 0)
            {
                SetShown(nextSign, false);
                SetShown(passedSign, false);
                entries = scores.GetEntries();
                SetShown(nextSign, entries != null && entries.Count > 0);
            }
            UpdateMarkers(Mathf.CeilToInt(PlayerDistance()));
        }
        else
        {
            SetShown(nextSign, false);
            SetShown(passedSign, false);
        }
        if (!animating && passedSign != null && passedSign.gameObject.activeSelf)
            SetShown(passedSign, false);
    }

    public void UpdateMarkers(int distance)
    {
        if (entries == null || entries.Count == 0 || nextIndex >= entries.Count)
            return;
        current = null;
        if (nextIndex >= 0)
        {
            SocialPlayer entry = entries[nextIndex];
            if (entry.Picture != null && MarkerMaterial(ref nextMaterial) != null)
            {
                nextMaterial.mainTexture = entry.Picture;
                if (nextRenderer != null)
                    nextRenderer.sharedMaterial = nextMaterial;
            }
            current = entry;
            if (entry.Score < distance)
            {
                Debug.Log("FriendMarker: passed " + entry.Name + " at " + entry.Score + ", " + FriendPassedEvent);
                EventBus.Broadcast(FriendPassedEvent);
                ShowPassed(nextIndex);
                ++nextIndex;
                if (nextIndex >= entries.Count)
                    current = null;
            }
        }
        if (current != null)
        {
            scoreLabel.Text = string.Format(ScoreFormat, PlayerNumbers.Whole(current.Score));
            SetShown(nextSign, true);
            SetShown(scoreLabel, true);
        }
        else
        {
            scoreLabel.Text = string.Empty;
            SetShown(scoreLabel, false);
            SetShown(nextSign, false);
        }
    }

    public void ShowPassed(int index)
    {
        SetShown(passedSign, false);
        if (animating)
            StopCoroutine(PassedRoutineName);
        passedSign.transform.position = passedStart;
        SocialPlayer entry = entries[index];
        Texture picture = entry.Picture;
        if (picture == null)
            picture = FacebookId() != null && entry.Id == FacebookId() ? ownPicture : defaultPicture;
        if (picture != null && MarkerMaterial(ref passedMaterial) != null)
        {
            passedMaterial.mainTexture = picture;
            if (passedRenderer != null)
                passedRenderer.sharedMaterial = passedMaterial;
        }
        SetShown(passedSign, true);
        StartCoroutine(PassedRoutineName);
    }

    IEnumerator PassedRoutine()
    {
        animating = true;
        SetShown(passedSign, true);
        float t = PassedSeconds;
        do
        {
            passedSign.transform.position = Vector3.Lerp(passedStart, passedEnd, 1f - t);
            t -= Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        while (t > 0f);
        passedSign.transform.position = passedEnd;
        SetShown(passedSign, false);
        animating = false;
    }
}
