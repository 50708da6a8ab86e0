using Newtonsoft.Json.Linq;

// A goal from which a mission is made on demand.
public sealed class MissionTemplate
{
    public string Id;
    public string Title = string.Empty;
    public string StatKey;
    public string Qualifier = string.Empty;
    public float Target;
    public string TextA;
    public string TextB;
    public string TextC;
    public string TextD;
    public string FirstPrerequisiteId = string.Empty;
    public string SecondPrerequisiteId = string.Empty;
    public bool FlagA;
    public bool FlagB;
    public bool FlagC;
    public float ValueA;
    public float ValueB;
    public float ValueC;
    public float ValueD;
    public float ValueE;
    public MissionTemplateCategory Category = MissionTemplateCategory.Tutorial;
    public MissionTemplateMode Mode = MissionTemplateMode.Any;

    public MissionTemplate()
    {
    }

    public MissionTemplate(JToken node)
    {
        Id = MissionNode.Text(node, MissionKeys.Id);
        Title = MissionNode.Text(node, MissionKeys.Title) ?? string.Empty;
        StatKey = MissionNode.Text(node, MissionKeys.StatKey);
        Qualifier = MissionNode.Text(node, MissionKeys.Qualifier) ?? string.Empty;
        Target = MissionNode.Float(node, MissionKeys.Target);
        TextA = MissionNode.Text(node, MissionKeys.TextA);
        TextB = MissionNode.Text(node, MissionKeys.TextB);
        TextC = MissionNode.Text(node, MissionKeys.TextC);
        TextD = MissionNode.Text(node, MissionKeys.TextD);
        FirstPrerequisiteId = MissionNode.Text(node, MissionKeys.FirstPrerequisite) ?? string.Empty;
        SecondPrerequisiteId = MissionNode.Text(node, MissionKeys.SecondPrerequisite) ?? string.Empty;
        FlagA = MissionNode.Text(node, MissionKeys.FlagA) == MissionKeys.FlagSet;
        FlagB = MissionNode.Text(node, MissionKeys.FlagB) == MissionKeys.FlagSet;
        FlagC = MissionNode.Text(node, MissionKeys.FlagC) == MissionKeys.FlagSet;
        ValueA = MissionNode.Float(node, MissionKeys.TemplateValues[0]);
        ValueB = MissionNode.Float(node, MissionKeys.TemplateValues[1]);
        ValueC = MissionNode.Float(node, MissionKeys.TemplateValues[2]);
        ValueD = MissionNode.Float(node, MissionKeys.TemplateValues[3]);
        ValueE = MissionNode.Float(node, MissionKeys.TemplateValues[4]);
        Category = MissionNode.ParseMemberOr(MissionNode.Text(node, MissionKeys.Category), MissionTemplateCategory.Tutorial);
        Mode = MissionNode.ParseMemberOr(MissionNode.Text(node, MissionKeys.Mode), MissionTemplateMode.Any);
    }
}
