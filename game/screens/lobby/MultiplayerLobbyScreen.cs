using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The two-device lobby: the first player picks one of three race setups
// while a 10-second countdown runs on both devices. Only the first player's
// device drives the countdown and sends it on; when it ends both devices
// apply the chosen setup, load the race level and switch on its objects.
public class MultiplayerLobbyScreen : MenuScreen
{
    // The positions 10 and 11 of the session's shared message list.
    public static readonly string LobbyCountdownEvent = MultiplayerStart.BluetoothEventNames[10];
    public static readonly string LobbyChoiceEvent = MultiplayerStart.BluetoothEventNames[11];
    public const int BackCommand = 1;
    public const string BackText = "peer lost";
    static readonly string[] SwitchEvents = { "SceneObjectSwitchA", "SceneObjectSwitchB", "SceneObjectSwitchD", "SceneObjectSwitchC" };

    // The buttons' text keys and their race setups.
    public Dictionary<string, string> choices = new Dictionary<string, string>
    {
        { "two_players_lobby_classic", PlayerSaveData.DefaultSelectionName },
        { "two_players_lobby_sprint", "sprint" },
        { "two_players_lobby_endurance", "endurance" },
    };
    public const string ChooseKey = "two_players_lobby_choose";
    public const string WaitingKey = "two_players_lobby_waiting";
    // {0}: the whole seconds left.
    public const string StartsInKey = "two_players_lobby_starts_in";
    public bool countdownRunning;
    public float countdownSeconds = 10.0f;
    // The chosen race setup name, shared with the race; empty at start.
    public static string SetupName = string.Empty;
    // The level loaded when the countdown ends.
    public string raceLevel = LobbyServices.RaceLevelName;
    // The menu's command entry (back to the menu when the peer is lost).
    public System.Action<int, string[]> sendCommand;

    // The screen's words in the game's language, looked up once.
    Dictionary<string, string> texts;
    // Set when the peer is lost: the transport's stop makes every device
    // player one and forgets the message names, so the countdown neither
    // sends nor loads the race on, and the lobby only waits for the menu.
    bool peerLost;

    string Text(string key)
    {
        if (texts == null)
            texts = new Dictionary<string, string>();
        string text;
        if (!texts.TryGetValue(key, out text))
        {
            text = LocalizationStringTable.Instance.GetString(key);
            texts[key] = text;
        }
        return text;
    }

    public override void Show()
    {
        Debug.Log("Lobby: shown");
        base.Show();
        BeginLobby();
    }

    static bool IsHost
    {
        get { return MultiplayerState.LocalPlayerIndex == 0; }
    }

    public void BeginLobby()
    {
        peerLost = false;
        EventBus.AddListener(LobbyCountdownEvent, this, OnLobbyCountdown);
        EventBus.AddListener(LobbyChoiceEvent, this, OnLobbyChoice);
        EventBus.AddListener(BluetoothRaceLink.PeerLostEvent, this, OnPeerDisconnected);
        LobbyServices.DeliverMessages(true);
        if (!IsHost)
            return;
        StartCoroutine(CountdownRoutine());
        LobbyServices.Send(LobbyCountdownEvent, countdownSeconds);
    }

    // A message of the wrong shape is dropped rather than read as defaults.
    static bool Holds<T>(EventPayload payload, string name)
    {
        if (payload.Count == 1 && payload.Is<T>(0))
            return true;
        Debug.LogWarning("Lobby: dropped a " + name + " message of the wrong shape");
        return false;
    }

    // The first player's device drives the lobby: what the peer sends of
    // the countdown or the choice counts on the second player's device only.
    static bool FromTheHost(string name)
    {
        if (!IsHost)
            return true;
        Debug.LogWarning("Lobby: dropped a " + name + " message the other player sent");
        return false;
    }

    public void OnLobbyCountdown(EventPayload payload)
    {
        if (!Holds<float>(payload, LobbyCountdownEvent) || !FromTheHost(LobbyCountdownEvent))
            return;
        countdownSeconds = payload.Get<float>(0) - LobbyServices.TimeWindow();
        if (!countdownRunning)
            StartCoroutine(CountdownRoutine());
    }

    public void OnLobbyChoice(EventPayload payload)
    {
        if (!Holds<string>(payload, LobbyChoiceEvent) || !FromTheHost(LobbyChoiceEvent))
            return;
        Debug.Log("Lobby: the host chose " + payload.Get<string>(0));
        SetupName = payload.Get<string>(0);
    }

    public void OnPeerDisconnected(EventPayload payload)
    {
        peerLost = true;
        Bluetooth.Stop();
        Debug.Log("Lobby: the peer was lost");
        if (sendCommand != null)
            sendCommand(BackCommand, new[] { BackText });
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public static int CountdownLabel(float seconds)
    {
        return Mathf.CeilToInt(seconds);
    }

    // The host sends the countdown each time the whole seconds shown change.
    public IEnumerator CountdownRoutine()
    {
        countdownRunning = true;
        while (countdownSeconds >= 0f)
        {
            if (peerLost)
            {
                Debug.Log("Lobby: the countdown ends with the peer");
                countdownRunning = false;
                yield break;
            }
            float dt = Time.deltaTime;
            if (IsHost && Mathf.CeilToInt(countdownSeconds - dt) != Mathf.CeilToInt(countdownSeconds))
                LobbyServices.Send(LobbyCountdownEvent, countdownSeconds);
            countdownSeconds -= dt;
            yield return new WaitForEndOfFrame();
        }
        // The race loads on the first frame of a clock cycle (ClockCycle).
        double cycle = ClockCycle.Seconds(Time.fixedDeltaTime, Time.deltaTime);
        long ended = ClockCycle.Index(Time.time, cycle);
        for (int waited = 0; waited < 100 && ClockCycle.Index(Time.time, cycle) == ended; ++waited)
            yield return null;
        LobbyServices.DeliverMessages(false);
        LobbyServices.ApplySetup(SetupName);
        Coroutine load = LobbyServices.LoadRaceLevel(raceLevel);
        if (load != null)
            yield return load;
        foreach (string name in SwitchEvents)
            EventBus.Broadcast(name);
        countdownRunning = false;
    }

    // The panel's frame and padding, outside the middle quarter.
    const float PanelMargin = 6f;

    public void OnGUI()
    {
        if (peerLost)
            return;
        // The middle quarter of the screen, in pixels; its words grow with the screen.
        var area = new Rect(Screen.width * 0.25f, Screen.height * 0.25f, Screen.width * 0.5f, Screen.height * 0.5f);
        float scale;
        Matrix4x4 previous = ImmediateGuiScale.Begin(out scale);
        Rect region = ImmediateGuiScale.Unscaled(area, scale);
        // The words stand on a panel as tall as they are, so that they read
        // over whatever the lobby stands on (the duel's sky and road among
        // them); the panel's frame lies around the middle quarter.
        GUIAutoLayout.BeginRegion(new Rect(region.x - PanelMargin, region.y - PanelMargin,
                                           region.width + 2 * PanelMargin, region.height + 2 * PanelMargin));
        GUIAutoLayout.BeginColumn(GUI.currentSkin.boxStyle);
        if (IsHost)
            DrawHostChoices();
        else
            GUIAutoLayout.LabelText(Text(WaitingKey));
        GUIAutoLayout.LabelText(Text(StartsInKey).Replace("{0}", CountdownLabel(countdownSeconds).ToString()));
        GUIAutoLayout.EndColumn();
        GUIAutoLayout.EndRegion();
        GUI.transformMatrix = previous;
    }

    void DrawHostChoices()
    {
        GUIAutoLayout.LabelText(Text(ChooseKey));
        foreach (KeyValuePair<string, string> choice in choices)
        {
            GUI.enabled = SetupName != choice.Value;
            if (GUIAutoLayout.ButtonText(Text(choice.Key)))
                Choose(choice.Value);
            GUI.enabled = true;
        }
    }

    public void Choose(string setup)
    {
        SetupName = setup;
        LobbyServices.Send(LobbyChoiceEvent, setup);
    }
}
