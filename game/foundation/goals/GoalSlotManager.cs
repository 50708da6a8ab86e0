using System;
using System.Collections.Generic;
using OrvexEngine;

// Runs short goals in two slots. A goal ends when its progress reaches its
// threshold, its time runs out or it is deactivated, and may hand over to a
// successor. Every goal ever activated is kept in the save (stringListA), so
// a goal that is not repeatable runs once per player.
public sealed class GoalSlotManager : SingletonBehaviour<GoalSlotManager>
{
    public const string GoalActivatedEvent = "GoalActivated";
    public const string GoalDeactivatedEvent = "GoalDeactivated";
    public const string GoalProgressEvent = "GoalProgress";
    public const string GoalResetEvent = "GoalReset";
    public const string GoalPauseEvent = "GoalPause";
    public const string GoalResumeEvent = "GoalResume";
    const string LogPrefix = "[Goals] ";

    readonly Dictionary<string, SlotGoal> goals = new Dictionary<string, SlotGoal>();
    readonly List<string> usedThisRun = new List<string>();
    readonly SlotGoal[] slots = new SlotGoal[2];
    readonly float[] elapsed = new float[2];
    readonly float[] progress = new float[2];
    bool paused;

    public bool Paused
    {
        get { return paused; }
        set { paused = value; }
    }

    public bool Register(SlotGoal goal)
    {
        if (goals.ContainsKey(goal.id))
            return false;
        goals.Add(goal.id, goal);
        return true;
    }

    public SlotGoal Find(string id)
    {
        SlotGoal goal;
        return id != null && goals.TryGetValue(id, out goal) ? goal : null;
    }

    public void Activate(SlotGoal goal)
    {
        if (goal == null || (!goal.repeatable && WasEverActivated(goal)))
            return;
        if (!goal.IsCooldownOver())
        {
            Log("goal " + goal.id + " is cooling down");
            return;
        }
        int i = goal.slotIndex;
        Deactivate(slots[i], false);
        goal.inactive = false;
        elapsed[i] = 0f;
        progress[i] = 0f;
        goal.MarkActivated();
        if (goal.special)
            SetHold(true);
        if (!WasEverActivated(goal))
            SaveManager.Data.stringListA.Add(goal.id);
        if (!WasUsedThisRun(goal))
            usedThisRun.Add(goal.id);
        EventBus.Broadcast(GoalActivatedEvent, goal);
        slots[i] = goal;
        Log("goal " + goal.id + " activated");
    }

    public void Deactivate(SlotGoal goal, bool chain)
    {
        if (goal == null)
            return;
        int i = goal.slotIndex;
        elapsed[i] = 0f;
        progress[i] = 0f;
        slots[i] = null;
        if (goal.special)
            SetHold(false);
        goal.inactive = true;
        EventBus.Broadcast(GoalDeactivatedEvent, goal);
        Log("goal " + goal.id + " deactivated");
        if (!string.IsNullOrEmpty(goal.nextId) && chain)
            Activate(Find(goal.nextId));
    }

    public void DeactivateGroup(string group, bool chain)
    {
        for (int i = 0; i < slots.Length; ++i)
            if (slots[i] != null && string.Equals(slots[i].group, group, StringComparison.Ordinal))
                Deactivate(slots[i], chain);
    }

    public void DeactivateAll()
    {
        for (int i = 0; i < slots.Length; ++i)
            Deactivate(slots[i], true);
    }

    public bool WasEverActivated(SlotGoal goal)
    {
        return SaveManager.Data.stringListA.Contains(goal.id);
    }

    public bool WasUsedThisRun(SlotGoal goal)
    {
        return usedThisRun.Contains(goal.id);
    }

    public float GetElapsed(SlotGoal goal)
    {
        float value;
        TryGetElapsed(goal, out value);
        return value;
    }

    public float GetProgress(SlotGoal goal)
    {
        float value;
        TryGetProgress(goal, out value);
        return value;
    }

    public bool TryGetElapsed(SlotGoal goal, out float value)
    {
        return TryGetSlotValue(goal, elapsed, out value);
    }

    public bool TryGetProgress(SlotGoal goal, out float value)
    {
        return TryGetSlotValue(goal, progress, out value);
    }

    bool TryGetSlotValue(SlotGoal goal, float[] values, out float value)
    {
        if (goal == null || slots[goal.slotIndex] != goal)
        {
            value = float.NaN;
            return false;
        }
        value = values[goal.slotIndex];
        return true;
    }

    public void Pause(EventPayload payload)
    {
        paused = true;
    }

    public void Resume(EventPayload payload)
    {
        paused = false;
    }

    public override void Start()
    {
        EventBus.AddListener(GoalProgressEvent, this, OnGoalProgress);
        EventBus.AddListener(GoalResetEvent, this, OnReset);
        EventBus.AddListener(GoalPauseEvent, this, Pause);
        EventBus.AddListener(GoalResumeEvent, this, Resume);
        IRaceSession race = FoundationServices.RaceSession;
        if (race != null)
            EventBus.AddListener(race.ClearEventName, this, OnRaceSessionClear);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void Update()
    {
        IRaceSession race = FoundationServices.RaceSession;
        if (race == null || !race.Exists)
            return;
        for (int i = 0; i < slots.Length; ++i)
        {
            SlotGoal goal = slots[i];
            if (goal == null || !goal.duration.HasValue)
                continue;
            if (paused || (race.Hold && !goal.special))
                continue;
            elapsed[i] += Time.deltaTime;
            if (elapsed[i] >= goal.duration.Value)
                Deactivate(goal, true);
        }
    }

    void OnGoalProgress(EventPayload payload)
    {
        string kind = payload.Get<string>(0);
        float amount = payload.Get<float>(1);
        string qualifier = payload.Get<string>(2);
        for (int i = 0; i < slots.Length; ++i)
        {
            SlotGoal goal = slots[i];
            if (goal == null || !string.Equals(goal.kind, kind, StringComparison.Ordinal) ||
                !string.Equals(goal.qualifier, qualifier, StringComparison.Ordinal))
                continue;
            progress[i] += amount;
            if (progress[i] >= goal.threshold)
                Deactivate(goal, true);
        }
    }

    void OnReset(EventPayload payload)
    {
        DeactivateAll();
        usedThisRun.Clear();
    }

    void OnRaceSessionClear(EventPayload payload)
    {
        for (int i = 0; i < slots.Length; ++i)
        {
            slots[i] = null;
            elapsed[i] = 0f;
            progress[i] = 0f;
        }
    }

    static void SetHold(bool hold)
    {
        IRaceSession race = FoundationServices.RaceSession;
        if (race != null)
            race.Hold = hold;
    }

    static void Log(string message)
    {
        Debug.Log(LogPrefix + message);
    }
}
