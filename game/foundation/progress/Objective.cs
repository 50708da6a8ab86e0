using System.Collections.Generic;

// An objective met when all of its counted conditions are.
public class Objective
{
    public string id;
    public string title = string.Empty;
    public List<ObjectiveCondition> conditions = new List<ObjectiveCondition>();
    public int number = -1;
    public bool flag;
    public int first = -1;
    public int second = -1;

    public Objective(string id)
    {
        this.id = id;
    }

    public virtual void ResetConditions()
    {
        foreach (ObjectiveCondition condition in conditions)
            condition.Reset();
    }

    public virtual bool AllConditionsMet()
    {
        return conditions.TrueForAll(c => c.IsMet());
    }

    public virtual void SetPair(int first, int second)
    {
        this.first = first;
        this.second = second;
    }

    public virtual void AddCondition(int kind, int subKind, int target)
    {
        conditions.Add(new ObjectiveCondition(kind, subKind, target));
    }

    public virtual void SetDetails(int number, string title, bool flag)
    {
        this.number = number;
        this.title = title;
        this.flag = flag;
    }
}
