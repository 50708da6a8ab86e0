using System.Collections.Generic;
using System.Reflection;
using OrvexEngine;

// A scene component that passes two events on with its payload and, for
// two story sources, announces a story hint once it is set up.
public class StoryEventRelay : MonoBehaviour
{
    public const string RelayEventA = "StoryRelayA";
    public const string RelayEventB = "StoryRelayB";
    // [object payload]
    public const string RelayedEventA = "StoryRelayedA";
    public const string RelayedEventB = "StoryRelayedB";
    // [string hint]
    public const string StoryHintEvent = "StoryHint";
    public static readonly string[] SourceKeys = { "story_intro", "story_rival" };
    public static readonly string[] HintTexts = { "hint_story_intro", "hint_story_rival" };

    static Dictionary<string, int> caseByKey;

    // An object whose first member is a text key.
    public object source;
    public Object payload;

    static Dictionary<string, int> CaseByKey
    {
        get
        {
            if (caseByKey == null)
                caseByKey = new Dictionary<string, int> { { SourceKeys[0], 0 }, { SourceKeys[1], 1 } };
            return caseByKey;
        }
    }

    public void Setup(object value)
    {
        source = value;
        Register();
    }

    public void Register()
    {
        EventBus.AddListener(RelayEventA, this, p => EventBus.Broadcast(RelayedEventA, payload));
        EventBus.AddListener(RelayEventB, this, p => EventBus.Broadcast(RelayedEventB, payload));
        string key = KeyOf(source);
        int hint;
        if (key == null || !CaseByKey.TryGetValue(key, out hint))
            return;
        Debug.Log("StoryEventRelay: " + key + " hints " + HintTexts[hint]);
        EventBus.Broadcast(StoryHintEvent, HintTexts[hint]);
    }

    // The text itself, or the first field of the object when it is a text.
    public static string KeyOf(object value)
    {
        if (value == null || value is string)
            return value as string;
        FieldInfo[] fields = value.GetType().GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance);
        return fields.Length > 0 ? fields[0].GetValue(value) as string : null;
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
