using System;
using OrvexEngine;

// A menu button driven by the touch messages of the menu's channels: press
// and release clips, its own repeat lock and the controller's global press
// cooldown, the command sent to the owning screen (after the clip when one
// plays), callbacks, and a drag strip above it that can turn a press into a
// drag.
public class MenuButton : MonoBehaviour
{
    public const string DeliverCommandName = "DeliverCommand";
    public const int FireOnPress = 0;
    public const int FireOnClick = 1;
    public const int SendOnPress = 2;

    public string[] commandArgs = new string[0];
    public Action<MenuButton> onFire;
    public Action<MenuButton> onFireLinked;
    public Action<MenuButton> onPress;
    public Action<MenuButton> onClick;
    public Action<MenuButton> onEnter;
    public Action<MenuButton> onExit;

    public IMenuScreen ownerScreen;
    public DragScrollStrip strip;
    public SequencePlayer player;
    public int command;
    public float cooldownTime;
    public float cooldownLeft;
    public float globalLock = 0.2f;
    public bool ignoreGlobalLock;
    public bool suppressClips;
    public bool fireCallbackFirst = true;
    public int fireMode = FireOnClick;
    public bool pressed;

    // The first menu button brings the menus in for the click buttons.
    public void Awake()
    {
        if (FoundationServices.MenuButtons == null)
            FoundationServices.MenuButtons = MenuButtonsBeside.Instance;
    }

    public virtual void Start()
    {
        if (ownerScreen == null)
            FindOwners(transform);
        if (player == null)
            player = GetComponent<SequencePlayer>();
    }

    public virtual void Update()
    {
        if (cooldownLeft > 0f)
            cooldownLeft -= Time.deltaTime;
    }

    public void Rescan()
    {
        FindOwners(transform);
    }

    // The strip is the first one on the way up (the button's own object
    // included, the topmost never); the screen the first on a parent.
    void FindOwners(Transform t)
    {
        for (; t.parent != null; t = t.parent)
        {
            if (strip == null)
                strip = t.GetComponent<DragScrollStrip>();
            IMenuScreen screen = MenuScreens.On(t.parent.gameObject);
            if (screen != null)
            {
                ownerScreen = screen;
                return;
            }
        }
    }

    bool StripAllowsPress()
    {
        return strip == null || strip.TouchCountsAsPress();
    }

    bool ClipsPlay
    {
        get { return player != null && !suppressClips; }
    }

    public void OnPressMessage()
    {
        if (!pressed && onPress != null)
            onPress(this);
        if (ClipsPlay && !pressed)
            player.PlayByName(SequencePlayer.PressClipName, true);
        if (command == 0)
            return;
        if (StripAllowsPress())
        {
            if (fireMode == FireOnPress && !pressed)
                Fire(SequencePlayer.PressClipName);
            else if (fireMode == SendOnPress)
                SendToScreen();
        }
        if (strip != null)
            strip.SetDragging(true);
        pressed = true;
    }

    public void OnClickMessage(bool click)
    {
        if (onClick != null)
            onClick(this);
        if (ClipsPlay)
            player.PlayByName(SequencePlayer.ReleaseClipName, true);
        if (StripAllowsPress() && fireMode == FireOnClick && click)
            Fire(SequencePlayer.ReleaseClipName);
        if (strip != null)
            strip.SetDragging(false);
        pressed = false;
    }

    public void OnEnterMessage()
    {
        if (onEnter != null)
            onEnter(this);
    }

    public void OnExitMessage()
    {
        if (onExit != null)
            onExit(this);
        if (ClipsPlay)
            player.PlayByName(SequencePlayer.ReleaseClipName, true);
    }

    // Does nothing while the button's own lock or (unless ignored) the
    // controller's press cooldown runs; nothing is queued.
    public void Fire(string clipName)
    {
        if (cooldownLeft > 0f)
            return;
        MenuControllerServices controller = MenuControllerServices.Current;
        if (controller != null && !controller.IsCooldownOver() && !ignoreGlobalLock)
            return;
        if (controller != null)
            controller.SetCooldown(globalLock);
        cooldownLeft = cooldownTime;
        if (command != 0)
        {
            SequenceClip clip;
            if (ClipsPlay && player.TryGetClip(clipName, out clip))
                Invoke(DeliverCommandName, clip.duration);
            else
                DeliverCommand();
        }
        if (onFire != null && fireCallbackFirst)
            onFire(this);
        if (onFireLinked != null)
            onFireLinked(this);
        if (onFire != null && !fireCallbackFirst)
            onFire(this);
    }

    public void DeliverCommand()
    {
        SendToScreen();
    }

    // A button without a screen above it has no receiver for its command.
    void SendToScreen()
    {
        if (MenuScreens.Alive(ownerScreen))
            ownerScreen.SendCommand(command, commandArgs);
    }
}
