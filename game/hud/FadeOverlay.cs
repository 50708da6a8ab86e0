using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The scene's one covering overlay: fades a full-screen sprite in or out and
// shows or hides its companion objects around the fade. The caller starts or
// queues the routines it creates. The race HUD covers and uncovers through
// the hide and reveal routines, which keep `state` (0 uncovered, 1 covering,
// 2 covered, 3 uncovering) and refuse to run from the wrong state.
public class FadeOverlay : SingletonBehaviour<FadeOverlay>
{
    public const string FadeInDurationKey = "hud_fade_in_duration";
    public const string FadeOutDurationKey = "hud_fade_out_duration";
    // [string ""]
    public const string OverlayHiddenEvent = "FadeOverlayHidden";

    public GameObject overlay;
    public ToolkitSprite overlaySprite;
    public Object overlayProperty3;
    public GameObject companion;
    public List<GameObject> companionList = new List<GameObject>();
    public GameObject secondCompanion;
    public Material[] materialInstances;
    float fadeInDuration;
    float fadeOutDuration;
    bool fadeInRead;
    bool fadeOutRead;
    public int state;
    public bool needsMaterials = true;
    public bool materialsCloned;
    public bool locked;

    public GameObject Overlay { get { return overlay; } }
    public ToolkitSprite OverlaySprite { get { return overlaySprite; } }
    public Object OverlayProperty3 { get { return overlayProperty3; } }
    public GameObject Companion { get { return companion; } }
    public List<GameObject> CompanionList { get { return companionList; } }

    // Read from the configuration once per overlay.
    public float FadeInDuration
    {
        get { return ReadOnce(FadeInDurationKey, ref fadeInDuration, ref fadeInRead); }
    }

    public float FadeOutDuration
    {
        get { return ReadOnce(FadeOutDurationKey, ref fadeOutDuration, ref fadeOutRead); }
    }

    static float ReadOnce(string key, ref float value, ref bool read)
    {
        if (!read)
        {
            value = GameConfig.GetFloat(key);
            read = true;
        }
        return value;
    }

    public bool IsStateZero() { return state == 0; }
    public bool IsStateTwo() { return state == 2; }
    public bool IsStateOneOrThree() { return state == 1 || state == 3; }

    public void EnterStateTwo()
    {
        state = 2;
    }

    public void ShowOverlay()
    {
        if (overlay == null)
            return;
        if (needsMaterials)
        {
            var cloned = new List<Material>();
            foreach (Renderer shown in overlay.GetComponentsInChildren<Renderer>(true))
                cloned.AddRange(shown.materials);
            materialInstances = cloned.ToArray();
            needsMaterials = false;
            materialsCloned = true;
        }
        overlay.SetActive(true);
    }

    public void HideOverlay()
    {
        if (locked)
            return;
        if (overlay != null)
            overlay.SetActive(false);
        if (overlaySprite != null)
            overlaySprite.Color = new Color(1f, 1f, 1f, 0f);
        if (materialsCloned)
        {
            if (materialInstances != null)
                foreach (Material m in materialInstances)
                    if (m != null)
                        Destroy(m);
            materialInstances = null;
            needsMaterials = true;
            materialsCloned = false;
        }
        EventBus.Broadcast(OverlayHiddenEvent, "");
    }

    public void ShowCompanion() { SetActive(companion, true); }
    public void HideCompanion() { SetActive(companion, false); }
    public void ShowSecondCompanion() { SetActive(secondCompanion, true); }
    public void HideSecondCompanion() { SetActive(secondCompanion, false); }

    public void ShowCompanionList()
    {
        SetListActive(true);
    }

    public void HideCompanionList()
    {
        SetListActive(false);
    }

    public void ShowAndFit()
    {
        SetActive(overlay, true);
        ToolkitCamera fitted = GetComponent<ToolkitCamera>();
        if (fitted != null)
            fitted.SetTargetResolution(Screen.width, Screen.height);
    }

    public IEnumerator CreateFadeIn(bool withSecondCompanion, bool unused)
    {
        PrepareCover(withSecondCompanion);
        yield return null;
        SetActive(overlay, true);
        SetAlpha(0f);
        float duration = FadeInDuration;
        float remaining = duration;
        while (remaining > 0f)
        {
            remaining = Mathf.Max(0f, remaining - Time.deltaTime);
            SetAlpha(1f - remaining / duration);
            if (remaining > 0f)
                yield return null;
        }
        SetAlpha(1f);
    }

    public IEnumerator CreateFadeOut(bool unused)
    {
        SetAlpha(1f);
        SetActive(overlay, true);
        float duration = FadeOutDuration;
        float remaining = duration;
        while (remaining > 0f)
        {
            remaining = Mathf.Max(0f, remaining - Time.deltaTime);
            SetAlpha(remaining / duration);
            if (remaining > 0f)
                yield return null;
        }
        SetAlpha(0f);
        PutAwayCover();
    }

    public const int Uncovered = 0;
    public const int Covering = 1;
    public const int Covered = 2;
    public const int Uncovering = 3;

    public float CoverTime
    {
        get { return FadeInDuration; }
    }

    public float UncoverTime
    {
        get { return FadeOutDuration; }
    }

    public IEnumerator CreateHideRoutine(Action done, bool withSecondCompanion)
    {
        return HideRoutine(done, withSecondCompanion);
    }

    public IEnumerator CreateRevealRoutine(Action done)
    {
        return RevealRoutine(done);
    }

    // Covers the HUD; only from uncovered, and then done is called once covered.
    IEnumerator HideRoutine(Action done, bool withSecondCompanion)
    {
        if (state != Uncovered)
            yield break;
        state = Covering;
        PrepareCover(withSecondCompanion);
        yield return new WaitForEndOfFrame();
        SetActive(overlay, true);
        SetAlpha(0f);
        float total = CoverTime;
        float remaining = total;
        while (remaining > 0f)
        {
            yield return new WaitForEndOfFrame();
            remaining = Mathf.Max(0f, remaining - Time.deltaTime);
            SetAlpha(1f - remaining / total);
        }
        if (done != null)
            done();
        state = Covered;
    }

    // Uncovers the HUD; only from covered, and then done is called once uncovered.
    IEnumerator RevealRoutine(Action done)
    {
        if (state != Covered)
            yield break;
        state = Uncovering;
        // On the overlay's own materials: a level's first reveal would tint
        // the shared one, which the same level loaded again keeps, clear.
        ShowOverlay();
        SetAlpha(1f);
        float total = UncoverTime;
        float remaining = total;
        while (remaining > 0f)
        {
            yield return new WaitForEndOfFrame();
            remaining = Mathf.Max(0f, remaining - Time.deltaTime);
            SetAlpha(remaining / total);
        }
        PutAwayCover();
        if (done != null)
            done();
        state = Uncovered;
    }

    void PrepareCover(bool withSecondCompanion)
    {
        ShowCompanion();
        ShowCompanionList();
        ShowOverlay();
        if (withSecondCompanion)
            ShowSecondCompanion();
        else
            HideSecondCompanion();
    }

    void PutAwayCover()
    {
        HideCompanion();
        HideCompanionList();
        HideOverlay();
        HideSecondCompanion();
    }

    void SetAlpha(float alpha)
    {
        if (overlaySprite != null)
            overlaySprite.Color = new Color(1f, 1f, 1f, alpha);
    }

    void SetListActive(bool active)
    {
        if (companionList == null)
            return;
        foreach (GameObject o in companionList)
            SetActive(o, active);
    }

    static void SetActive(GameObject o, bool active)
    {
        if (o != null)
            o.SetActive(active);
    }
}
