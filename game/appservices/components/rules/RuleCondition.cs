using Newtonsoft.Json.Linq;

// One condition of a rule; the base always holds.
public class RuleCondition
{
    public virtual bool Evaluate()
    {
        return true;
    }

    public virtual void Load(JObject data)
    {
    }
}
