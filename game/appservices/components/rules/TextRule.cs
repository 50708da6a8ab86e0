using Newtonsoft.Json.Linq;

// A rule carrying a text for whoever acts on it.
[RuleType("text")]
public class TextRule : Rule
{
    public string Text;

    public override void Load(JObject data)
    {
        base.Load(data);
        if (data[RuleKeys.TextText] != null)
            Text = RuleKeys.Text(data, RuleKeys.TextText);
    }
}
