using System;
using System.Collections;
using OrvexEngine;

// Two banner channels that each show their queued items one after another.
// An item stays until its done event arrives, or until the configured
// time-out finishes it.
public class ItemBannerChannels : MonoBehaviour
{
    // [int channel, object item]
    public const string QueueEvent = "ItemBannerQueue";
    // [int channel]
    public const string DoneEvent = "ItemBannerDone";
    public const string TimeoutKey = "item_banner_timeout";
    public const float DefaultTimeout = 5f;
    public const string TimeoutError = "ItemBannerChannels: a banner was never finished, closing it";
    public const string RecoverError = "ItemBannerChannels: channel interrupted in state ";

    // While the hints hold the race, a finished banner stays on display.
    public static Func<bool> HintsHeld = () => false;

    public ItemBannerChannel[] channels = { new ItemBannerChannel(), new ItemBannerChannel() };

    void Awake()
    {
        EventBus.AddListener(QueueEvent, this, OnQueue);
        EventBus.AddListener(DoneEvent, this, OnDone);
    }

    // Channels stopped half-way by a switch-off are set back to a state that goes on.
    void OnEnable()
    {
        foreach (ItemBannerChannel channel in channels)
        {
            if (channel != null)
                StartCoroutine(RecoverChannel(channel));
        }
    }

    void Update()
    {
        StartCoroutine(TickChannel(channels[0]));
        StartCoroutine(TickChannel(channels[1]));
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void OnQueue(EventPayload payload)
    {
        ItemBannerChannel channel = ChannelAt(payload);
        if (channel != null && payload.Count > 1)
            channel.queue.Add(payload.Get<object>(1));
    }

    void OnDone(EventPayload payload)
    {
        ItemBannerChannel channel = ChannelAt(payload);
        if (channel != null)
            SharedRoutineHost.Get().StartCoroutine(FinishChannel(channel));
    }

    ItemBannerChannel ChannelAt(EventPayload payload)
    {
        int index = payload.Is<int>(0) ? payload.Get<int>(0) : -1;
        return index >= 0 && index < channels.Length ? channels[index] : null;
    }

    public IEnumerator TickChannel(ItemBannerChannel channel)
    {
        if (!channel.busy && channel.queue.Count > 0)
        {
            channel.busy = true;
            channel.display.ShowItem(channel.queue[0]);
            channel.timer = 0f;
            SetEndOnStop(channel);
            channel.state = ItemBannerChannel.Showing;
            yield return channel.display.PlayIntro();
            channel.state = ItemBannerChannel.OnDisplay;
        }
        if (channel.busy)
        {
            channel.timer += Time.deltaTime;
            if (channel.timer > Timeout())
            {
                Debug.LogError(TimeoutError);
                channel.timer = 0f;
                SharedRoutineHost.Get().StartCoroutine(FinishChannel(channel));
            }
        }
    }

    public IEnumerator FinishChannel(ItemBannerChannel channel)
    {
        yield return new WaitForEndOfFrame();
        while (HintsHeld())
            yield return new WaitForEndOfFrame();
        if (channel.busy)
        {
            channel.state = ItemBannerChannel.Closing;
            SetEndOnStop(channel);
            yield return channel.display.PlayOutro();
            channel.busy = false;
            if (channel.queue.Count > 0)
                channel.queue.RemoveAt(0);
        }
        channel.state = ItemBannerChannel.Idle;
    }

    public IEnumerator RecoverChannel(ItemBannerChannel channel)
    {
        switch (channel.state)
        {
            case ItemBannerChannel.Showing:
                Debug.LogError(RecoverError + channel.state);
                channel.state = ItemBannerChannel.OnDisplay;
                break;
            case ItemBannerChannel.Closing:
                SetEndOnStop(channel);
                Debug.LogError(RecoverError + channel.state);
                yield return channel.display.PlayOutro();
                channel.state = ItemBannerChannel.Idle;
                break;
            case ItemBannerChannel.OnDisplay:
                Debug.LogError(RecoverError + channel.state);
                channel.state = ItemBannerChannel.Idle;
                break;
        }
    }

    static float Timeout()
    {
        float seconds;
        GameConfig.TryGetFloat(TimeoutKey, out seconds, DefaultTimeout);
        return seconds;
    }

    static void SetEndOnStop(ItemBannerChannel channel)
    {
        if (channel.display != null && channel.display.player != null)
            channel.display.player.snapToEndOnStop = true;
    }
}
