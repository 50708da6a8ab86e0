using System.Collections.Generic;
using OrvexEngine;

// Shows mission and tutorial hints: a bubble, a pointer at a screen anchor
// or a target, and a backdrop while a hint holds the race paused.
public class HintPresenter : MonoBehaviour
{
    public const string BubblePrefabPath = "Hints/HintBubble";
    public const string PointerPrefabPath = "Hints/HintPointer";
    public const string HidePointerEvent = "HidePointerEvent";
    // [GameObject target, string style (optional), any (optional: a fresh pointer)]
    public const string PointAtEvent = "PointAtEvent";
    // [GameObject target, string style, Object content, string text key (optional), any (optional)]
    public const string PointAtWithContentEvent = "PointAtWithContentEvent";
    public const string HintPauseEvent = "HintPause";
    public const string HintResumeEvent = "HintResume";
    // [GameObject presenter]
    public const string HintFocusEvent = "HintFocus";
    public const string BackdropInSequence = "in";
    public const string BackdropOutSequence = "out";
    public const string FixedStyleWord = "fixed";

    // True while a hint bubble is on screen; the bubble keeps it.
    public static bool hintShowing;

    public SequencePlayer backdrop;
    public HintBubble bubble;
    public HintPointer pointer;
    public List<TutorialStageScript> stageScripts = new List<TutorialStageScript>();
    public Transform hintTarget;
    public HintBubbleRequest currentBubbleRequest;
    public Vector3 anchorOffset = new Vector3(0f, 0f, -60f);
    // Paths already named as missing: every hint asks again, one line says it.
    readonly HashSet<string> missingPrefabs = new HashSet<string>();

    void Awake()
    {
        if (backdrop != null)
            backdrop.gameObject.SetActive(false);
        EventBus.AddListener(Tutorial.StageChangedEvent, this, OnStageChanged);
        EventBus.AddListener(MissionEvents.ShowMissionHint, this, p => ShowMissionHint(p.Get<string>(0)));
        EventBus.AddListener(HintBubble.HintFinishedEvent, this, p => EndMissionHint(p.Is<string>(1) ? p.Get<string>(1) : null));
        EventBus.AddListener(HidePointerEvent, this, p => OnHidePointer());
        EventBus.AddListener(PointAtEvent, this, OnPointAt);
        EventBus.AddListener(PointAtWithContentEvent, this, OnPointAtWithContent);
    }

    void Start()
    {
        int stage = Tutorial.Current != null ? Tutorial.Current.stage : Tutorial.FinalStage;
        OnStageChanged(new EventPayload(new object[] { stage }));
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public Vector3 GetAnchorPosition()
    {
        return (backdrop != null ? backdrop.transform.position : Vector3.zero) + anchorOffset;
    }

    public Vector3 GetAnchorOffset()
    {
        return anchorOffset;
    }

    T CreateView<T>(string path) where T : Component
    {
        var prefab = Resources.Load(path) as GameObject;
        if (prefab == null)
        {
            if (missingPrefabs.Add(path))
                Debug.LogError("HintPresenter: no prefab at " + path + "; hints show without it");
            return null;
        }
        var made = (GameObject)Instantiate(prefab);
        T view = made.GetComponent<T>();
        if (view == null)
        {
            Destroy(made);
            if (missingPrefabs.Add(path))
                Debug.LogError("HintPresenter: the prefab at " + path + " has no " + typeof(T).Name + "; hints show without it");
        }
        return view;
    }

    HintBubble Bubble()
    {
        if (bubble == null)
            bubble = CreateView<HintBubble>(BubblePrefabPath);
        return bubble;
    }

    HintPointer Pointer()
    {
        if (pointer == null)
            pointer = CreateView<HintPointer>(PointerPrefabPath);
        return pointer;
    }

    public void ShowBubble(HintBubbleRequest request)
    {
        if (Bubble() != null)
            bubble.Show(request);
    }

    public void HideBubble()
    {
        if (bubble != null)
            bubble.Hide();
    }

    public void SetBubbleButton(bool on)
    {
        if (Bubble() != null)
            bubble.SetContinueButton(on);
    }

    public void ShowPointer(HintPointerRequest request)
    {
        if (Pointer() != null)
            pointer.Show(request);
    }

    public void HidePointer()
    {
        if (pointer != null)
            pointer.Hide();
    }

    public void ShowPointerCopy(HintPointerRequest request)
    {
        HintPointer copy = CreateView<HintPointer>(PointerPrefabPath);
        if (copy != null)
            copy.Show(request);
    }

    void OnStageChanged(EventPayload payload)
    {
        int stage = payload.Is<int>(0) ? payload.Get<int>(0) : Tutorial.FinalStage;
        foreach (TutorialStageScript script in stageScripts)
        {
            if (script != null && script.stage == stage)
            {
                StartCoroutine(script.Run(this));
                return;
            }
        }
    }

    static MissionTemplate FindTemplate(string id)
    {
        return id != null && PlayerProgressTracker.Exists ? PlayerProgressTracker.Instance.FindMissionTemplate(id) : null;
    }

    // Template fields as hints read them: TextA the event to broadcast,
    // FlagA pauses, FlagB resumes, FlagC shows a pointer, ValueA/B the
    // bubble position, ValueC-E the pointer offset, Category the pointer
    // mode and Mode its anchor.
    public void ShowMissionHint(string templateId)
    {
        if (hintShowing)
            return;
        MissionTemplate template = FindTemplate(templateId);
        if (template == null)
            return;
        if (template.Title != string.Empty)
        {
            currentBubbleRequest = new HintBubbleRequest
            {
                target = hintTarget, textKey = template.Title, id = templateId, firstFlag = true, continueButton = true,
            };
            ShowBubble(currentBubbleRequest);
            if (bubble != null)
                bubble.transform.position = new Vector3(template.ValueA, template.ValueB, 10f);
        }
        if (template.FlagA)
        {
            PauseRace();
            if (backdrop != null)
            {
                backdrop.gameObject.SetActive(true);
                backdrop.PlayByName(BackdropInSequence, true);
            }
        }
        if (!string.IsNullOrEmpty(template.TextA))
            EventBus.Broadcast(template.TextA);
        if (template.FlagC)
        {
            var request = new HintPointerRequest
            {
                target = hintTarget, secondFlag = true, anchor = (int)template.Mode, mode = (int)template.Category,
            };
            ShowPointer(request);
            if (pointer != null)
            {
                foreach (CameraAnchor anchor in FindObjectsOfType<CameraAnchor>())
                {
                    if (anchor.anchorPoint == request.anchor)
                    {
                        pointer.transform.parent = anchor.transform;
                        pointer.transform.localPosition = Vector3.zero;
                        break;
                    }
                }
                pointer.transform.localPosition += new Vector3(template.ValueC, template.ValueD, template.ValueE);
            }
        }
    }

    void EndMissionHint(string id)
    {
        if (currentBubbleRequest == null || id != currentBubbleRequest.id)
            return;
        MissionTemplate template = FindTemplate(id);
        // The hint's pointer goes with its bubble.
        if (template != null && template.FlagC)
            HidePointer();
        if (template == null || !template.FlagB)
            return;
        ResumeRace();
        if (backdrop != null)
        {
            backdrop.PlayByName(BackdropOutSequence, true);
            backdrop.gameObject.SetActive(false);
        }
    }

    // The hint holds the race on the session's one paused flag, which every
    // racer's step, the race's movers and its timers read.
    public void PauseRace()
    {
        RaceSession.isPausedGlobal = true;
        if (!RaceSession.Exists)
            return;
        EventBus.Broadcast(HintPauseEvent);
        EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceSession.PlayerObject, false);
        EventBus.Broadcast(RaceSession.PauseEvent);
        EventBus.Broadcast(HintFocusEvent, gameObject);
    }

    public void ResumeRace()
    {
        if (RaceSession.Exists)
        {
            EventBus.Broadcast(HintResumeEvent);
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceSession.PlayerObject, true);
            EventBus.Broadcast(RaceSession.ResumeEvent);
            EventBus.Broadcast(HintFocusEvent, gameObject);
        }
        RaceSession.isPausedGlobal = false;
    }

    HintPointerRequest PointRequest(EventPayload payload)
    {
        var request = new HintPointerRequest();
        if (payload.Is<string>(1) && payload.Get<string>(1) == FixedStyleWord)
            request.mode = 0;
        GameObject target = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
        request.target = target != null ? target.transform : null;
        request.secondFlag = true;
        return request;
    }

    void OnPointAt(EventPayload payload)
    {
        if (!gameObject.activeInHierarchy)
            return;
        HintPointerRequest request = PointRequest(payload);
        if (payload.Count >= 3)
            ShowPointerCopy(request);
        else
            ShowPointer(request);
    }

    void OnPointAtWithContent(EventPayload payload)
    {
        if (!gameObject.activeInHierarchy)
            return;
        HintPointerRequest request = PointRequest(payload);
        if (payload.Count < 3)
        {
            Debug.LogError("HintPresenter: point with content needs three arguments, got " + payload.Count);
        }
        else
        {
            request.lastFlag = false;
            var content = payload.Is<Object>(2) ? payload.Get<Object>(2) : null;
            if (content != null)
                request.content = content;
        }
        if (payload.Count >= 4 && payload.Is<string>(3))
            request.textKey = payload.Get<string>(3);
        if (payload.Count >= 5)
            ShowPointerCopy(request);
        else
            ShowPointer(request);
    }

    void OnHidePointer()
    {
        if (pointer != null && pointer.gameObject != null)
            pointer.gameObject.SetActive(false);
    }
}
