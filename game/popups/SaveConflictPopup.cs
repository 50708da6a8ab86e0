using System.Collections;
using OrvexEngine;

// The cloud conflict's presenter in the menu: while it is there the
// conflict handler can ask, so it is also what lets the cloud store become
// the game's store (CloudSaveSwitch starts once the player is signed in).
// It shows this device's save and the cloud's side by side (the save
// conflict popup, this device first) and hands back the player's choice.
// It asks nothing when there is nothing to choose: of two saves with the
// same progress the later one stays (this device's when both are one save),
// a cloud save this device wrote before its later one (saves made while the
// cloud was away) gives way to it, and a device that had no save of its own
// before this run takes the cloud's.
public sealed class SaveConflictPopup : MonoBehaviour, IConflictPopup
{
    public const int TakeCloud = 2;

    public bool Exists
    {
        get { return this != null && enabled && gameObject.activeInHierarchy && PopupManager.Exists; }
    }

    public void OnEnable()
    {
        FoundationServices.ConflictPopup = this;
    }

    public void OnDisable()
    {
        if (ReferenceEquals(FoundationServices.ConflictPopup, this))
            FoundationServices.ConflictPopup = null;
    }

    public void Start()
    {
        CloudSaveSwitch.Begin(LoaderServices.AdsLoggedIn);
    }

    public IEnumerator Show(ConflictChoiceData data)
    {
        IEnumerator choosing = Choose(data);
        while (choosing.MoveNext())
            yield return choosing.Current;
        // This device's save goes up to the cloud.
        if (data.choice == ConflictChoiceData.KeepLocal)
            CloudSaveSwitch.RecordStoredSave();
    }

    IEnumerator Choose(ConflictChoiceData data)
    {
        if (data.cloudUnreadable || data.cloudDamaged)
        {
            IEnumerator asking = Ask(data);
            while (asking.MoveNext())
                yield return asking.Current;
            yield break;
        }
        if (SameProgress(data))
        {
            // The device's own time is the one it loaded; a later save it
            // sent is its own too.
            if (data.cloudSaveTime == data.localSaveTime || CloudSaveSwitch.IsOwnSave(data.cloudSaveTime))
            {
                Debug.Log("Cloud save: the cloud's copy is this device's save");
                data.choice = ConflictChoiceData.KeepLocal;
            }
            else if (data.cloudSaveTime > data.localSaveTime)
            {
                Debug.Log("Cloud save: the cloud's save has the same progress and is later, it is taken");
                data.choice = TakeCloud;
            }
            else
            {
                Debug.Log("Cloud save: this device's save has the same progress and is later, it is kept");
                data.choice = ConflictChoiceData.KeepLocal;
            }
            yield break;
        }
        if (CloudSaveSwitch.IsOwnSave(data.cloudSaveTime))
        {
            // Saves that did not reach the cloud (it was away) go up now.
            Debug.Log("Cloud save: the cloud holds an earlier save of this device, its later one is kept");
            data.choice = ConflictChoiceData.KeepLocal;
            yield break;
        }
        if (CloudSaveSwitch.DeviceHadNoSave)
        {
            Debug.Log("Cloud save: this device had no save of its own; the cloud's is taken");
            data.choice = TakeCloud;
            yield break;
        }
        IEnumerator ask = Ask(data);
        while (ask.MoveNext())
            yield return ask.Current;
    }

    IEnumerator Ask(ConflictChoiceData data)
    {
        string[] shown = data.DisplayValues();
        var descriptor = new SaveConflictPopupDescriptor(data.localCounterA, data.localCounterB, data.localNotifiedValue,
                                                         data.localProfileText, data.localSelectedItemId, data.localSaveTime,
                                                         data.cloudCounterA, data.cloudCounterB, data.cloudNotifiedValue,
                                                         data.cloudProfileText, data.cloudSelectedItemId, data.cloudSaveTime);
        Debug.Log("Cloud save: asking, this device " + shown[0] + " saved " + Moment(data.localSaveTime) + ", cloud " +
                  shown[6] + " saved " + Moment(data.cloudSaveTime));
        yield return PopupManager.Instance.Show(descriptor);
        // Only the panel's two choices close it; anything else keeps this device's.
        data.choice = descriptor.result == 2 ? TakeCloud : ConflictChoiceData.KeepLocal;
        Debug.Log(data.choice == TakeCloud ? "Cloud save: the cloud's save was chosen" : "Cloud save: this device's save was chosen");
    }

    // The five values the popup would show beside the save times.
    static bool SameProgress(ConflictChoiceData data)
    {
        string[] shown = data.DisplayValues();
        for (int i = 0; i < 5; ++i)
            if (!string.Equals(shown[i], shown[i + 6], System.StringComparison.Ordinal))
                return false;
        return true;
    }

    static string Moment(System.DateTime time)
    {
        return time.ToString("yyyy-MM-dd HH:mm:ss", System.Globalization.CultureInfo.InvariantCulture);
    }
}
