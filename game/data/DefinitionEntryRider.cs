using Newtonsoft.Json.Linq;

// What the rider screen shows of a rider beside its name and sprites: its
// portrait image key and its class name ("image" and "class" of its
// "game_data" entry; empty when absent).
public sealed partial class DefinitionEntry
{
    public string imageKey = string.Empty;
    public string className = string.Empty;

    internal void ReadRiderFields(JObject body)
    {
        imageKey = DataDocument.ToText(body["image"]) ?? string.Empty;
        className = DataDocument.ToText(body["class"]) ?? string.Empty;
    }
}
