using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Progress points toward the next multiplier level (100 a level): each
// change fills the bar from the old to the new value, one change after
// another, wrapping through a full bar when a change crosses a level.
public class MultiplierProgressBar : BaseBehaviour
{
    public const int PointsPerLevel = 100;
    public const string TitleKey = "multiplier_title";
    public const string PercentSuffix = "%";
    public const string LevelUpText = "LEVEL UP!";

    public TextLabel titleLabel;
    public TextLabel currentLevelLabel;
    public TextLabel nextLevelLabel;
    public TextLabel percentLabel;
    public ProgressBar progressBar;
    public SequencePlayer secondSequence;
    public SequencePlayer firstSequence;
    public Queue<Vector2> pendingChanges = new Queue<Vector2>();
    public float displayedFraction;
    public bool busy;
    public int pendingPoints;
    public float fillDuration = 0.25f;

    public override void Start()
    {
        base.Start();
        busy = false;
        EventBus.AddListener(PlayerSaveData.ProgressPointsEvent, this, OnPointsChanged);
        EventBus.AddListener(PlayerSaveData.MultiplierChangedEvent, this, p => StartCoroutine(AnimateLevels()));
        if (titleLabel != null)
            titleLabel.Text = LocalizationStringTable.Instance.GetString(TitleKey);
        ShowCurrent();
        UpdateLevelLabels();
    }

    public void ShowCurrent()
    {
        float percent = (float)(SaveManager.Data.GetCappedProgressPoints() % PointsPerLevel) / PointsPerLevel;
        ShowPercent(percent);
        SetBar(percent);
    }

    public void UpdateLevelLabels()
    {
        float multiplier = SaveManager.Data.multiplier;
        if (currentLevelLabel != null)
            currentLevelLabel.Text = multiplier.ToString(System.Globalization.CultureInfo.InvariantCulture);
        if (nextLevelLabel != null)
            nextLevelLabel.Text = (multiplier + 1).ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    void OnPointsChanged(EventPayload payload)
    {
        pendingChanges.Enqueue(new Vector2(payload.Get<int>(0), payload.Get<int>(1)));
        ProcessQueue();
    }

    void ProcessQueue()
    {
        if (pendingChanges.Count == 0 || busy)
            return;
        Vector2 change = pendingChanges.Dequeue();
        Animate((int)change.x, (int)change.y);
    }

    void Animate(int oldPoints, int newPoints)
    {
        float start = (float)(oldPoints % PointsPerLevel) / PointsPerLevel;
        float end = (float)(newPoints % PointsPerLevel) / PointsPerLevel;
        displayedFraction = start;
        SetBar(start);
        if (oldPoints == 0 || start < end)
        {
            Fill(end, Finished);
        }
        else if (end == 0f)
        {
            Fill(1.0f, Finished);
        }
        else
        {
            pendingPoints = newPoints;
            Fill(1.0f, () =>
            {
                busy = false;
                SetBar(0f);
                displayedFraction = 0f;
                if (percentLabel != null)
                    percentLabel.Text = LevelUpText;
                Fill((float)(pendingPoints % PointsPerLevel) / PointsPerLevel, Finished);
            });
        }
    }

    void Finished()
    {
        busy = false;
        ProcessQueue();
    }

    void Fill(float target, Action then)
    {
        busy = true;
        StartCoroutine(FillRoutine(target, fillDuration, then));
    }

    IEnumerator FillRoutine(float target, float duration, Action then)
    {
        busy = true;
        float from = displayedFraction;
        float delta = target - from;
        SetBar(from);
        float remaining = duration;
        while (remaining > 0f)
        {
            remaining -= Time.deltaTime;
            float t = 1f - remaining / duration;
            float current = from + delta * t;
            SetBar(current);
            ShowPercent(current);
            yield return new WaitForEndOfFrame();
        }
        if (then != null)
            then();
    }

    void SetBar(float value)
    {
        if (progressBar != null)
            progressBar.Value = value;
    }

    void ShowPercent(float fraction)
    {
        if (percentLabel != null)
            percentLabel.Text = Mathf.FloorToInt(fraction * 100f).ToString(System.Globalization.CultureInfo.InvariantCulture) + PercentSuffix;
    }

    IEnumerator AnimateLevels()
    {
        if (firstSequence != null)
            firstSequence.PlayCurrent(true);
        yield return new WaitForSeconds(0.3f);
        float multiplier = SaveManager.Data.multiplier;
        if (currentLevelLabel != null)
            currentLevelLabel.Text = multiplier.ToString(System.Globalization.CultureInfo.InvariantCulture);
        yield return new WaitForSeconds(0.2f);
        if (secondSequence != null)
            secondSequence.PlayCurrent(true);
        yield return new WaitForSeconds(0.3f);
        if (nextLevelLabel != null)
            nextLevelLabel.Text = (SaveManager.Data.multiplier + 1).ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
