using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// A realtime flow: create one for a list of accounts or join one by id,
// then exchange byte arrays. The listeners and callbacks run inside the
// manager's update.
public class HalveryFlow : MonoBehaviour
{
    public enum ConnectionState
    {
        Idle = 0,
        Connecting = 1,
        Connected = 2,
        Disconnected = 3,
    }

    public enum ResponseCode
    {
        Success = 0,
        NotFound = 1,
        AlreadyConnected = 2,
        AlreadyUsed = 3,
        Forbidden = 4,
        HandshakeRefused = 5,
        NoStatus = 6,
        Failed = 7,
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Response
    {
        [MarshalAs(UnmanagedType.LPStr)]
        public string message;
        public ResponseCode code;
    }

    public class Participant
    {
        public string accountId;
        public ConnectionState connectionState;
    }

    public delegate void DataReceivedHandler(byte[] data);
    public delegate void ConnectionStateChangedHandler(ConnectionState state);
    public delegate void ParticipantStateChangedHandler(Participant participant);
    public delegate void CreateFlowCallback(Response response, string flowId);
    public delegate void JoinFlowCallback(Response response);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedDataReceivedHandler(IntPtr data, int length);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedConnectionStateChangedHandler(ConnectionState state);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedCreateFlowCallback(IntPtr handle, Response response, string flowId);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedJoinFlowCallback(IntPtr handle, Response response);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedParticipantStateChangedHandler(string accountId, ConnectionState state);

    static bool initialized;
    public static DataReceivedHandler DataReceived;
    public static ConnectionStateChangedHandler ConnectionStateChanged;
    public static ParticipantStateChangedHandler ParticipantStateChanged;

    // Kept alive for the process: native code holds their addresses.
    static readonly UnmanagedDataReceivedHandler onData = OnDataReceivedHandler;
    static readonly UnmanagedConnectionStateChangedHandler onState = OnConnectionStateChangedHandler;
    static readonly UnmanagedCreateFlowCallback onCreated = OnCreateFlowCallback;
    static readonly UnmanagedJoinFlowCallback onJoined = OnJoinFlowCallback;
    static readonly UnmanagedParticipantStateChangedHandler onParticipant = OnParticipantStateChangedHandler;

    [DllImport("__Internal")]
    static extern void _halvery_flow_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_flow_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_flow_setCallbacks(UnmanagedDataReceivedHandler data,
                                                  UnmanagedConnectionStateChangedHandler state,
                                                  UnmanagedCreateFlowCallback created,
                                                  UnmanagedJoinFlowCallback joined,
                                                  UnmanagedParticipantStateChangedHandler participant);
    [DllImport("__Internal")]
    static extern void _halvery_flow_create(string participantsText, uint ttl, IntPtr handle);
    [DllImport("__Internal")]
    static extern void _halvery_flow_join(string flowId, IntPtr handle);
    [DllImport("__Internal")]
    static extern void _halvery_flow_send(byte[] data, int length);
    [DllImport("__Internal")]
    static extern void _halvery_flow_setRecipients(string accountIdsText);
    [DllImport("__Internal")]
    static extern void _halvery_flow_clearRecipients();
    [DllImport("__Internal")]
    static extern string _halvery_flow_getFlowId();
    [DllImport("__Internal")]
    static extern string _halvery_flow_getParticipantsJson();
    [DllImport("__Internal")]
    static extern void _halvery_flow_disconnect();
    [DllImport("__Internal")]
    static extern int _halvery_flow_getConnectionState();

    public static void Initialize()
    {
        if (initialized)
            return;
        HalveryLog.Log("HalveryFlow: initialising");
        _halvery_flow_initialize();
        _halvery_flow_setCallbacks(onData, onState, onCreated, onJoined, onParticipant);
        initialized = true;
    }

    public static void Create(List<string> accountIds, uint ttl, CreateFlowCallback callback)
    {
        _halvery_flow_create(HalveryJson.Serialize(accountIds), ttl, HalveryHandles.Pin(callback));
    }

    public static void Join(string flowId, JoinFlowCallback callback)
    {
        _halvery_flow_join(flowId, HalveryHandles.Pin(callback));
    }

    public static void Send(byte[] data)
    {
        if (data != null)
            _halvery_flow_send(data, data.Length);
    }

    public static void SetRecipients(List<string> accountIds)
    {
        _halvery_flow_setRecipients(HalveryJson.Serialize(accountIds));
    }

    public static void ClearRecipients()
    {
        _halvery_flow_clearRecipients();
    }

    public static void Disconnect()
    {
        _halvery_flow_disconnect();
    }

    public static string GetFlowId()
    {
        return _halvery_flow_getFlowId();
    }

    public static List<Participant> GetParticipants()
    {
        List<Participant> participants = new List<Participant>();
        List<object> list = HalveryJson.Parse(_halvery_flow_getParticipantsJson())
                            as List<object>;
        if (list == null)
            return participants;
        foreach (object element in list)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry == null)
                continue;
            Participant participant = new Participant();
            object value;
            if (entry.TryGetValue("accountId", out value))
                participant.accountId = value as string;
            if (entry.TryGetValue("connectionState", out value) && value is long)
                participant.connectionState = (ConnectionState)(long)value;
            participants.Add(participant);
        }
        return participants;
    }

    public static ConnectionState GetConnectionState()
    {
        return (ConnectionState)_halvery_flow_getConnectionState();
    }

    void Start()
    {
        Initialize();
    }

    void OnDestroy()
    {
        if (!Application.isEditor && initialized)
            _halvery_flow_destroy();
    }

    static void OnDataReceivedHandler(IntPtr data, int length)
    {
        byte[] bytes = new byte[length];
        Marshal.Copy(data, bytes, 0, length);
        if (DataReceived != null)
            DataReceived(bytes);
    }

    static void OnConnectionStateChangedHandler(ConnectionState state)
    {
        if (ConnectionStateChanged != null)
            ConnectionStateChanged(state);
    }

    static void OnCreateFlowCallback(IntPtr handle, Response response, string flowId)
    {
        CreateFlowCallback callback = HalveryHandles.Take(handle) as CreateFlowCallback;
        if (callback != null)
            callback(response, flowId);
    }

    static void OnJoinFlowCallback(IntPtr handle, Response response)
    {
        JoinFlowCallback callback = HalveryHandles.Take(handle) as JoinFlowCallback;
        if (callback != null)
            callback(response);
    }

    static void OnParticipantStateChangedHandler(string accountId, ConnectionState state)
    {
        if (ParticipantStateChanged != null)
        {
            Participant participant = new Participant();
            participant.accountId = accountId;
            participant.connectionState = state;
            ParticipantStateChanged(participant);
        }
    }
}
