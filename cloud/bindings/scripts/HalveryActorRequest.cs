using System;
using System.Runtime.InteropServices;

// A request on an actor: Start runs it, the events report its end. A
// finished request can be started again; Dispose releases its id.
public abstract class HalveryActorRequest : IDisposable
{
    public enum RequestState
    {
        Idle = 0,
        Pending = 1,
        Done = 2,
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedRequestHandler(IntPtr actorKey, IntPtr requestId, string text);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedRequestErrorHandler(IntPtr actorKey, IntPtr requestId, int error);

    public delegate void RequestHandler(HalveryActorRequest request);
    public delegate void RequestErrorHandler(HalveryActorRequest request, HalveryActorProxy.Error error);
    public delegate void RequestStateHandler(HalveryActorRequest request, RequestState state);

    public event RequestErrorHandler Failed;
    public event RequestStateHandler StateChanged;
    public event RequestHandler Completed;

    public HalveryActorProxy Proxy { get; private set; }
    public RequestKind Kind { get; private set; }
    public IntPtr Id { get; private set; }
    public HalveryActorProxy.Error Error { get; set; }

    RequestState state;
    public RequestState State
    {
        get { return state; }
        protected set
        {
            if (value == state)
                return;
            state = value;
            if (StateChanged != null)
                StateChanged(this, value);
        }
    }

    public bool IsIdle { get { return State == RequestState.Idle; } }
    public bool IsDone { get { return State == RequestState.Done; } }

    protected HalveryActorRequest(HalveryActorProxy proxy, RequestKind kind)
    {
        Proxy = proxy;
        Kind = kind;
        Id = HalverySelfHandles.Take(this);
    }

    protected IntPtr Key { get { return Proxy.Descriptor.actorKey; } }

    public bool Start()
    {
        if (State == RequestState.Idle || State == RequestState.Done)
        {
            Error = HalveryActorProxy.Error.None;
            Send();
            State = RequestState.Pending;
            return true;
        }
        if (State == RequestState.Pending)
            Error = HalveryActorProxy.Error.RequestPending;
        return false;
    }

    protected abstract void Send();

    public void Succeed()
    {
        State = RequestState.Done;
        Error = HalveryActorProxy.Error.None;
        if (Completed != null)
            Completed(this);
    }

    public void Fail()
    {
        State = RequestState.Done;
        if (Failed != null)
            Failed(this, Error);
    }

    public virtual void Dispose()
    {
        HalverySelfHandles.Release(Id);
    }

    protected static T Find<T>(IntPtr requestId) where T : HalveryActorRequest
    {
        return HalverySelfHandles.Find(requestId) as T;
    }

    protected static void FailWith(HalveryActorRequest request, int error)
    {
        if (request == null)
            return;
        request.Error = (HalveryActorProxy.Error)error;
        request.Fail();
    }
}
