using System;
using System.Collections.Generic;
using OrvexEngine;

// The menu controller's touch channels and services: channel registration and
// clean-up, the press cooldown, the per-frame dispatch of touches to the
// channels, cancelled presses, multi-touch presses, command routines and the
// screen requests handed to the model presenter. The scene's menu controller
// owns one, makes it Current when it wakes and calls Update every frame.
public class MenuControllerServices
{
    // The engine's first layer: the menus' buttons sit on it.
    public const string DefaultMenuLayer = "Default";
    public const string ClearScreensMessage = "MenuController: clearing the parked screens";

    public static MenuControllerServices Current;

    public readonly List<TouchChannel> channels = new List<TouchChannel>();
    public readonly Dictionary<int, GameObject> pressedByTouch = new Dictionary<int, GameObject>();
    public ModelPresenter presenter;
    public bool screensEnabled = true;
    public bool multiTouch;
    public float pressCooldown;
    int lastTouchCount;

    readonly MonoBehaviour host;

    // Runs routines that must outlive the screen that starts them.
    public MonoBehaviour Host
    {
        get { return host; }
    }
    readonly Type commands;

    public Type Commands
    {
        get { return commands; }
    }

    // host runs the command routines; commands is the enumeration whose value
    // names are the host's routine names.
    public MenuControllerServices(MonoBehaviour host, Type commands)
    {
        this.host = host;
        this.commands = commands;
    }

    public void RegisterChannel(Camera camera, string layerName, bool checkScreenBounds)
    {
        foreach (TouchChannel channel in channels)
        {
            if (channel.camera == camera && channel.layerName == layerName)
            {
                Debug.LogWarning("MenuController: " + (camera != null ? camera.gameObject.name : "(no camera)")
                                 + " already casts on layer " + layerName);
                return;
            }
        }
        channels.Add(new TouchChannel(camera, layerName, checkScreenBounds));
    }

    public void Cleanup()
    {
        channels.RemoveAll(c => c.camera == null || string.IsNullOrEmpty(c.layerName));
        if (channels.Count == 0 && Camera.main != null)
            RegisterChannel(Camera.main, DefaultMenuLayer, true);
    }

    public bool IsCooldownOver()
    {
        return pressCooldown <= 0f;
    }

    public void SetCooldown(float seconds)
    {
        pressCooldown = seconds;
    }

    // Where the touches (or the mouse, as touch 0) are this frame; a mouse
    // the engine's GUI holds is none.
    static Vector2[] CurrentTouches()
    {
        Vector2[] touches = TouchQuery.TouchSource();
        if (touches.Length == 0 && Input.GetMouseButton(0) && !GuiTakenTouches.Engine.PointerTaken)
        {
            Vector3 mouse = Input.mousePosition;
            return new[] { new Vector2(mouse.x, mouse.y) };
        }
        return touches;
    }

    public void Update(float deltaTime)
    {
        if (!TouchQuery.TouchEnabled)
            return;
        pressCooldown -= deltaTime;
        Cleanup();
        Vector2[] touches = CurrentTouches();
        if (multiTouch)
            DispatchMultiTouch(touches);
        else if (touches.Length > 0)
        {
            for (int i = 0; i < channels.Count; ++i)
            {
                if (i > 0 && channels[i - 1].pressedObject != null)
                    break;
                channels[i].HandleTouch(touches[0].x, touches[0].y);
            }
        }
        else
        {
            foreach (TouchChannel channel in channels.ToArray())
                channel.Release();
        }
    }

    void DispatchMultiTouch(Vector2[] touches)
    {
        for (int t = 0; t < touches.Length; ++t)
        {
            for (int i = 0; i < channels.Count; ++i)
            {
                if (i > 0 && channels[i - 1].pressedObject != null)
                    break;
                HandleTouchBegan(t, channels[i], touches[t].x, touches[t].y);
            }
        }
        if (touches.Length < lastTouchCount)
        {
            for (int t = touches.Length; t < lastTouchCount; ++t)
            {
                GameObject pressed;
                if (!pressedByTouch.TryGetValue(t, out pressed))
                    continue;
                TouchChannel.Send(pressed, TouchChannel.ClickMessage, true);
                pressedByTouch.Remove(t);
            }
        }
        lastTouchCount = touches.Length;
    }

    public void HandleTouchBegan(int touchIndex, TouchChannel channel, float x, float y)
    {
        GameObject hit = channel.Cast(x, y);
        if (hit == null || pressedByTouch.ContainsKey(touchIndex))
            return;
        TouchChannel.Send(hit, TouchChannel.PressMessage, null);
        pressedByTouch[touchIndex] = hit;
    }

    // Used when a drag starts: the coming release clicks nothing.
    public void CancelPendingPresses()
    {
        foreach (TouchChannel channel in channels)
            channel.Cancel();
    }

    public static void CancelCurrentPresses()
    {
        if (Current != null)
            Current.CancelPendingPresses();
    }

    public static void SetInputEnabled(bool enabled)
    {
        TouchQuery.TouchEnabled = enabled;
    }

    public GameObject MainCameraPressedObject()
    {
        Camera main = Camera.main;
        foreach (TouchChannel channel in channels)
        {
            if (main != null && channel.camera == main)
                return channel.pressedObject;
        }
        return null;
    }

    public Coroutine StartCommand(int command, object argument)
    {
        string routine = commands != null ? Enum.GetName(commands, command) : null;
        if (routine == null || host == null)
        {
            Debug.LogError("MenuController: no routine for command " + command);
            return null;
        }
        // The engine calls a routine given a null argument with none, which a
        // routine taking one refuses: null stands for a button's no arguments.
        return host.StartCoroutine(routine, argument ?? new string[0]);
    }

    public void ClearScreens()
    {
        Debug.LogError(ClearScreensMessage);
        if (presenter != null)
            presenter.ClearPool();
    }

    public void SetScreensEnabled(bool enabled)
    {
        screensEnabled = enabled;
    }

    public void ShowScreens(string[] names, bool keepPrevious = false)
    {
        if (!screensEnabled)
            return;
        if (names == null || names.Length == 0)
        {
            Debug.LogError("MenuController: no screen name to show");
            return;
        }
        if (presenter != null)
            presenter.ShowFirst(names, keepPrevious, false);
    }

    public static IMenuScreen FindScreenInParents(Transform from)
    {
        return MenuScreens.FindInParents(from);
    }
}
