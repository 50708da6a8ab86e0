using System;
using System.Collections.Generic;
using System.Reflection;
using OrvexEngine;

// Makes one scene object a networked object of a nearby race. An owned object
// (IsLocal) sends its state, throttled to velocity changes or ten sends a
// second, and announces its destruction once; a mirror takes received states,
// extrapolates them with their velocity and works a position error off over
// half a second. Named calls sent on one device reach the methods marked
// [ObserverCall] on the other device's instance. Main thread only.
public class NetObserver : CachedComponentBehaviour
{
    public const float CorrectionWindow = 0.5f;
    public const float SendInterval = 0.1f;
    // A mirror rides on with the last velocity for at most this long after
    // its newest state, so a silent peer's racer stops rather than riding
    // on through what stopped the real one.
    public const float ExtrapolationLimit = 1f;

    // Every started observer not yet destroyed, in start order.
    public static readonly List<NetObserver> All = new List<NetObserver>();

    // Per component class, its marked instance methods; never cleared.
    static readonly Dictionary<Type, MethodInfo[]> callMethods = new Dictionary<Type, MethodInfo[]>();

    // Scene settings. Id mode 0: the id is the first id and the object takes
    // part in state broadcasting and destruction notices; 1: the id is the
    // second id; other values: the id reads 0 and cannot be set.
    public int idMode;
    public int firstId;
    public int secondId;
    public bool ReceivesState;
    // A Destroy notice from the other device leaves this object alone.
    public bool keepOnRemoteDestroy;

    bool isLocal = true;
    bool isLocalFixed;
    bool destroySent;
    bool callHandled;
    INetTransport transport;
    NetStateSnapshot lastSnapshot;
    Vector3 correctionOffset;
    float correctionProgress;
    Vector3 receivedVelocity;
    Vector3 reportedVelocity;
    Vector3 recordedPosition;
    float sendTimer;
    MonoBehaviour[] scriptComponents;
    float sinceState;

    public int NetworkId
    {
        get
        {
            switch (idMode)
            {
            case 0: return firstId;
            case 1: return secondId;
            default: return 0;
            }
        }
    }

    public bool IsLocal
    {
        get { return isLocal; }
    }

    public bool DestroySent
    {
        get { return destroySent; }
    }

    public INetTransport Transport
    {
        get { return transport; }
    }

    public NetStateSnapshot LastSnapshot
    {
        get { return lastSnapshot; }
    }

    public Vector3 ReportedVelocity
    {
        get { return reportedVelocity; }
    }

    public void SetNetworkId(int id)
    {
        if (idMode == 0)
            firstId = id;
        else if (idMode == 1)
            secondId = id;
        if (transport != null)
            transport.RegisterObserver(this);
    }

    // An owned object that goes out again under a new id (a recycled
    // projectile's next flight): its old id leaves the tables, and the end of
    // this flight is announced anew.
    public void TakeNewNetworkId(int id)
    {
        if (!isLocal)
            return;
        if (NetworkId != 0)
            NetTransports.UnregisterEverywhere(this);
        destroySent = false;
        SetNetworkId(id);
    }

    // Ownership is decided once: later calls change nothing.
    public void SetIsLocal(bool local)
    {
        if (isLocalFixed)
            return;
        isLocal = local;
        isLocalFixed = true;
    }

    // Binds the transport of the current multiplayer mode; a mode without a
    // transport leaves the binding as it was.
    public void BindTransport()
    {
        MultiplayerMode mode = MultiplayerState.Mode;
        if (mode < MultiplayerMode.Lan || mode > MultiplayerMode.PeerToPeerWifi || !NetTransports.IsInstalled(mode))
            return;
        transport = NetTransports.For(mode);
    }

    public void SendStateNow()
    {
        if (transport == null)
            return;
        Transform own = CachedTransform;
        transport.SendState(NetworkId, own.position, own.rotation, reportedVelocity);
    }

    // The LAN host's view of every mirror, sent to the clients.
    public static void SendAllStates()
    {
        foreach (NetObserver observer in All.ToArray())
            if (observer != null && observer.idMode == 0 && !observer.isLocal)
                observer.SendStateNow();
    }

    public void ReportMovement()
    {
        ReportMovementTo(CachedTransform.position);
    }

    // Called every frame for an owned object the game moves; the game records
    // the position afterwards, so the estimate spans one frame.
    public void ReportMovementTo(Vector3 position)
    {
        float delta = Time.deltaTime;
        sendTimer += delta;
        // A frame without time (a paused game) gives no estimate: the last
        // one stands rather than an infinite velocity going out.
        Vector3 estimate = delta > 0f ? (position - recordedPosition) / delta : reportedVelocity;
        bool sendNow = estimate != reportedVelocity || sendTimer >= SendInterval;
        if (sendNow)
            sendTimer = 0f;
        reportedVelocity = estimate;
        if (sendNow)
            SendStateNow();
    }

    public void RecordPosition()
    {
        recordedPosition = CachedTransform.position;
    }

    public void SetRecordedPosition(Vector3 position)
    {
        recordedPosition = position;
    }

    // A received state. An owned object takes it over at once; a mirror keeps
    // only states newer than the last, moves them forward to the network time
    // and opens a new correction window.
    public void ApplyState(float time, Vector3 position, Quaternion rotation, Vector3 velocity)
    {
        if (!ReceivesState)
            return;
        Transform own = CachedTransform;
        if (isLocal)
        {
            own.position = position;
            own.rotation = rotation;
            return;
        }
        if (lastSnapshot != null && lastSnapshot.Time >= time)
            return;
        // A state with a value that is no number would put the mirror nowhere.
        if (!IsFinite(time) || !IsFinite(position) || !IsFinite(velocity) ||
            !IsFinite(new Vector3(rotation.x, rotation.y, rotation.z)) || !IsFinite(rotation.w))
            return;
        var snapshot = new NetStateSnapshot { Time = time, Velocity = velocity, Position = position, Rotation = rotation };
        lastSnapshot = snapshot;
        float now = transport != null ? transport.NetworkTime() : time;
        snapshot.Position += velocity * (now - time);
        own.rotation = rotation;
        receivedVelocity = velocity;
        correctionProgress = 0f;
        correctionOffset = snapshot.Position - own.position;
        sinceState = 0f;
    }

    static bool IsFinite(float value)
    {
        return !float.IsNaN(value) && !float.IsInfinity(value);
    }

    static bool IsFinite(Vector3 value)
    {
        return IsFinite(value.x) && IsFinite(value.y) && IsFinite(value.z);
    }

    public void SendCall(string callName, params object[] values)
    {
        if (transport != null)
            transport.SendObserverCall(NetworkId, callName, values);
    }

    // Invokes every marked method of that name on every other script
    // component of the object; a values list that does not fit a method
    // fails there and surfaces to the caller.
    public void InvokeCall(string callName, object[] values)
    {
        callHandled = false;
        if (scriptComponents == null)
            scriptComponents = CachedGameObject.GetComponents<MonoBehaviour>();
        foreach (MonoBehaviour component in scriptComponents)
        {
            if (component == null || component.GetType() == typeof(NetObserver))
                continue;
            foreach (MethodInfo method in MarkedMethods(component.GetType()))
            {
                if (!string.Equals(method.Name, callName, StringComparison.Ordinal))
                    continue;
                method.Invoke(component, values);
                callHandled = true;
            }
        }
        if (!callHandled)
            Debug.LogError("NetObserver " + name + " (" + NetworkId + "): no component takes the call " + MultiplayerState.LogText(callName));
    }

    // The notice goes out once, for owned objects only.
    public void SendDestroyOnce()
    {
        if (!isLocal || destroySent)
            return;
        destroySent = true;
        if (transport != null)
            transport.SendDestroy(NetworkId);
    }

    public override void Start()
    {
        All.Add(this);
        if (transport != null)
            transport.RegisterObserver(this);
    }

    public void Update()
    {
        if (isLocal)
            return;
        float delta = Time.deltaTime;
        Transform own = CachedTransform;
        sinceState += delta;
        Vector3 move = sinceState <= ExtrapolationLimit ? receivedVelocity * delta : Vector3.zero;
        // The error is worked off whichever way it lies: a mirror that rode on
        // past where the racer stopped (its state lost) goes back there.
        if (lastSnapshot != null)
        {
            float step = Mathf.Min(CorrectionWindow - correctionProgress, delta);
            correctionProgress += step;
            move += correctionOffset * step / CorrectionWindow;
        }
        own.position += move;
    }

    // Not the base teardown: removing the observer leaves its game object.
    public override void OnDestroy()
    {
        Debug.Log("NetObserver destroyed: " + NetworkId);
        if (isLocal && idMode == 0 && !destroySent)
            SendDestroyOnce();
        NetTransports.UnregisterEverywhere(this);
        All.Remove(this);
    }

    static MethodInfo[] MarkedMethods(Type type)
    {
        MethodInfo[] methods;
        if (callMethods.TryGetValue(type, out methods))
            return methods;
        var marked = new List<MethodInfo>();
        foreach (MethodInfo method in type.GetMethods(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
            if (method.IsDefined(typeof(ObserverCallAttribute), true))
                marked.Add(method);
        methods = marked.ToArray();
        callMethods[type] = methods;
        return methods;
    }
}
