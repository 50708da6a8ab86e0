using OrvexEngine;

// Base of the components that feed steering to a racer: the player's keyboard
// and touch steering and the opponents' drivers. Holds the frame's input,
// polls its source once per frame unless the racer's input is blocked or the
// racer is the other device's in a two-device race, and
// switches itself on and off on ObjectInputEnabled and OwnerInputEnabled.
public class EventDrivenBehaviour : BaseBehaviour
{
    public static readonly string ObjectInputEnabledEvent;
    public static readonly string OwnerInputEnabledEvent;
    public static readonly string ActionsLockedEvent;
    public static readonly string ActionsUnlockedEvent;
    public static readonly string InputActionEvent;

    public RacerController controller;
    public float primaryAxis;
    public float secondaryAxis;
    public float verticalStep;
    public float horizontalStep;
    public bool actionPending;

    static EventDrivenBehaviour()
    {
        ObjectInputEnabledEvent = "ObjectInputEnabled";
        OwnerInputEnabledEvent = "OwnerInputEnabled";
        ActionsLockedEvent = "RacerActionsLocked";
        ActionsUnlockedEvent = "RacerActionsUnlocked";
        InputActionEvent = "InputAction";
    }

    public override void Start()
    {
        controller = GetComponent<RacerController>();
    }

    // The registration runs once, when the component first comes alive; the
    // listeners stay while it is disabled so that an event can enable it again.
    public override void Awake()
    {
        base.Awake();
        Reset();
    }

    // Whether the racer's steering takes input now: a racer with no input
    // of its own does; otherwise one of them must be on and not blocked.
    public static bool TakesInput(GameObject racer)
    {
        EventDrivenBehaviour[] inputs = racer.GetComponents<EventDrivenBehaviour>();
        if (inputs.Length == 0)
            return true;
        foreach (EventDrivenBehaviour input in inputs)
        {
            RacerController owner = input.controller != null ? input.controller : racer.GetComponent<RacerController>();
            if (input.enabled && (owner == null || !owner.inputBlocked))
                return true;
        }
        return false;
    }

    public void Update()
    {
        if (controller == null)
            controller = GetComponent<RacerController>();
        if (controller != null && controller.inputBlocked)
            return;
        // The other device's racer steers by the states its device sends:
        // this device's keys and touches are its own player's.
        NetObserver observer = controller != null ? controller.MultiplayerObserver : null;
        if (observer != null && !observer.IsLocal)
            return;
        PollInput();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public virtual void LogAndUnregister()
    {
        Debug.Log(name + ": input listeners removed");
        EventBus.RemoveListenersOf(this);
    }

    public virtual void PollInput()
    {
    }

    public virtual void RegisterHandlers()
    {
        EventBus.AddListener(ObjectInputEnabledEvent, this, payload => OnTargetedEvent(payload));
        EventBus.AddListener(OwnerInputEnabledEvent, this, payload => OnEnableEvent(payload));
    }

    public virtual void OnEnableEvent(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload))
            enabled = payload.Get<bool>(1);
    }

    public virtual void OnTargetedEvent(EventPayload payload)
    {
        if (payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject)
            enabled = payload.Get<bool>(1);
    }

    public virtual void Reset()
    {
        primaryAxis = 0f;
        secondaryAxis = 0f;
        verticalStep = 0f;
        horizontalStep = 0f;
        actionPending = false;
        RegisterHandlers();
    }
}
