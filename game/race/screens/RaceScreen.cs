using System;
using System.Collections;
using OrvexEngine;

// The race's screen, in front of the level's HUD camera (far below the road,
// out of the race camera's reach): it fills the race session's screen slot
// and shows the results screen when the session asks for it, made hidden at
// the level's start so the race's last frame only shows it, its buttons
// pressed through the toolkit's touch router on that camera. A build
// without the menu level (the race on its own) offers only the race again.
// Its fade sprite covers the race's start (PlayIntro) and uncovers it
// (Follow). At the race's start it equips the HUD's ability buttons with
// the ability each holds, which gives the special one its tap, and from then
// on their labels show the player's charges: a full button without a charge
// refuses its tap, and the count tells the player why. The gauge's use
// spends the same charges, so the count is followed rather than told.
public class RaceScreen : MenuScreen
{
    // [bool the way back to the menu is offered] once the results show.
    public const string ResultsScreenShownEvent = "RaceResultsScreenShown";
    public const string FadeFinishedEvent = RaceSession.FadeFinishedEvent;

    public static RaceScreen Current;

    public ToolkitSprite fadeSprite;
    public bool fading;
    public RaceResultsScreen results;
    public string menuLevel = RaceSession.MenuSceneName;
    public Camera view;
    public float viewDistance = 500f;

    Transform layout;
    RaceResultsScreen prepared;
    AbilityButtonMeter[] abilityButtons;
    int chargesShown;

    public override void Awake()
    {
        base.Awake();
        Current = this;
    }

    public override void Start()
    {
        base.Start();
        RaceSession.ShowScreen = ShowScreen;
        EventBus.AddListener(RaceSession.RaceStarted, this, p => OnRaceStarted());
        if (view == null)
        {
            Debug.LogError("RaceScreen: no camera to show the screens on");
            return;
        }
        layout = new GameObject("screens").transform;
        layout.position = view.transform.position + new Vector3(0f, 0f, viewDistance);
        ToolkitTouchRouter touches = view.gameObject.AddComponent<ToolkitTouchRouter>();
        touches.rayOf = point => view.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
        if (results == null)
        {
            Debug.LogError("RaceScreen: no results screen to show");
            return;
        }
        prepared = MakeResults(HasMenu);
        prepared.gameObject.SetActive(false);
        Debug.Log("RaceScreen: the results screen is ready" + (HasMenu ? "" : " without the way back to " + menuLevel));
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (RaceSession.ShowScreen == (Action<int, object>)ShowScreen)
            RaceSession.ShowScreen = null;
        if (ReferenceEquals(Current, this))
            Current = null;
        base.OnDestroy();
    }

    public static AbilityButtonMeter[] EquipAbilityButtons()
    {
        OrvexEngine.Object[] found = FindObjectsOfType(typeof(AbilityButtonMeter));
        var buttons = new AbilityButtonMeter[found.Length];
        for (int i = 0; i < found.Length; ++i)
        {
            buttons[i] = (AbilityButtonMeter)found[i];
            buttons[i].SetAbility(buttons[i].abilityId);
        }
        return buttons;
    }

    void OnRaceStarted()
    {
        abilityButtons = EquipAbilityButtons();
        ShowCharges();
    }

    // After the frame's taps and pick-ups, so the count shows in their frame.
    public void LateUpdate()
    {
        RacerController racer = RaceSession.Instance;
        if (abilityButtons != null && racer != null && racer.abilityCharges != chargesShown)
            ShowCharges();
    }

    void ShowCharges()
    {
        RacerController racer = RaceSession.Instance;
        chargesShown = racer != null ? racer.abilityCharges : 0;
        foreach (AbilityButtonMeter button in abilityButtons)
            if (button != null)
                button.RefreshCharges();
    }

    bool HasMenu
    {
        get { return Application.CanStreamedLevelBeLoaded(menuLevel); }
    }

    public void ShowScreen(int screen, object argument)
    {
        if (screen != RaceSession.ResultsScreen)
        {
            Debug.LogError("RaceScreen: no screen " + screen + " in the race");
            return;
        }
        bool hasMenu = HasMenu;
        RaceResultsScreen shown = prepared != null ? prepared : (results != null && layout != null ? MakeResults(hasMenu) : null);
        prepared = null;
        if (shown == null)
        {
            Debug.LogError("RaceScreen: no results screen to show");
            return;
        }
        shown.Show();
        Debug.Log("RaceScreen: the results screen shown frame " + Time.frameCount);
        EventBus.Broadcast(ResultsScreenShownEvent, hasMenu);
    }

    // Without the menu the screen's third button, its way back, goes.
    RaceResultsScreen MakeResults(bool hasMenu)
    {
        var made = (RaceResultsScreen)Instantiate(results);
        Transform placed = made.transform;
        Vector3 at = placed.localPosition;
        placed.parent = layout;
        placed.localPosition = at;
        if (!hasMenu && made.thirdButton != null)
        {
            Destroy(made.thirdButton.gameObject);
            made.thirdButton = null;
        }
        return made;
    }

    public void PlayIntro(float duration, Action done)
    {
        if (IsActive)
            StartCoroutine(IntroRoutine(duration, done));
    }

    public void Follow(float duration, float delay, Action done)
    {
        if (IsActive)
            StartCoroutine(FollowRoutine(delay, duration, done));
    }

    // Covers the race: the sprite's alpha rises to 1 over the duration.
    public IEnumerator IntroRoutine(float duration, Action done)
    {
        return FadeRoutine(true, 0f, duration, done);
    }

    // Uncovers the race after the delay: the alpha falls to 0 and the sprite goes.
    public IEnumerator FollowRoutine(float delay, float duration, Action done)
    {
        return FadeRoutine(false, delay, duration, done);
    }

    IEnumerator FadeRoutine(bool cover, float delay, float duration, Action done)
    {
        if (fadeSprite == null)
        {
            Debug.LogError("RaceScreen: no fade sprite");
            fading = false;
            if (done != null)
                done();
            yield return null;
            yield break;
        }
        if (!fadeSprite.gameObject.activeSelf)
            fadeSprite.gameObject.SetActive(true);
        fading = true;
        if (!cover)
            yield return new WaitForSeconds(delay);
        float total = duration;
        while (duration > 0f)
        {
            duration -= Time.deltaTime;
            SetAlpha(cover ? 1f - duration / total : duration / total);
            yield return new WaitForEndOfFrame();
        }
        fading = false;
        SetAlpha(cover ? 1f : 0f);
        if (!cover)
            fadeSprite.gameObject.SetActive(false);
        EventBus.Broadcast(FadeFinishedEvent);
        if (done != null)
            done();
        yield return null;
    }

    void SetAlpha(float alpha)
    {
        Color colour = fadeSprite.Color;
        colour.a = alpha;
        fadeSprite.Color = colour;
    }
}
