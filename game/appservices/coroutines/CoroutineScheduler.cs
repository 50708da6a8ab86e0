using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Runs the game's routines one after another per channel: each channel (an
// id the caller picks) keeps its own first-in, first-out queue and runs at
// most one routine at a time; different channels run side by side. The one
// registered instance is also the game's general coroutine host: routines
// started on it with StartCoroutine outlive the screens that started them,
// so it keeps its game object across level loads.
//
// Channel ids in use: 0 general (panels, screens, track objects), 3 asset
// bundle loads, 4 price and shop loads, 5 start-up follow-ups, 6 mystery box
// load, 100 presentation, 1728341-1728343 track and game sequences.
public sealed partial class CoroutineScheduler : SingletonBehaviour<CoroutineScheduler>
{
    public delegate Coroutine StartRoutineCallback(IEnumerator routine);

    // Entries are made on first use and never removed.
    readonly Dictionary<int, CoroutineChannel> channels = new Dictionary<int, CoroutineChannel>();

    public override void Awake()
    {
        base.Awake();
        if (ReferenceEquals(Instance, this))
            DontDestroyOnLoad(gameObject);
    }

    // The routine's first step runs before this returns when the channel
    // was idle; otherwise it waits for the routines queued before it.
    public void Enqueue(IEnumerator routine, int channelId)
    {
        GetChannel(channelId).Enqueue(routine);
    }

    public CoroutineChannel GetChannel(int channelId)
    {
        CoroutineChannel channel;
        if (!channels.TryGetValue(channelId, out channel))
        {
            channel = new CoroutineChannel();
            channels[channelId] = channel;
        }
        return channel;
    }

    // Asking about an unused id leaves an idle, empty channel behind.
    public bool IsChannelBusy(int channelId)
    {
        return GetChannel(channelId).IsRunning;
    }

    public bool IsAnyChannelBusy()
    {
        foreach (CoroutineChannel channel in channels.Values)
            if (channel.IsRunning)
                return true;
        return false;
    }
}
