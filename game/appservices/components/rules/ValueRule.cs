using Newtonsoft.Json.Linq;

// A rule carrying a text and an amount for whoever acts on it.
[RuleType("value")]
public class ValueRule : Rule
{
    public string Text;
    public float Amount = 1.0f;

    public override void Load(JObject data)
    {
        base.Load(data);
        if (data[RuleKeys.ValueText] != null)
            Text = RuleKeys.Text(data, RuleKeys.ValueText);
        JToken amount = data[RuleKeys.Amount];
        if (amount != null && (amount.Type == JTokenType.Float || amount.Type == JTokenType.Integer))
            Amount = (float)(double)amount;
    }
}
