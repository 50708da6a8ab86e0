using System.Collections.Generic;

// The sprite names a rider card shows as its icon: first, portrait, third, fourth.
public sealed partial class DefinitionEntry
{
    public List<string> CardSpriteNames = new List<string>();

    public string CardSprite(int index)
    {
        return index >= 0 && index < CardSpriteNames.Count ? CardSpriteNames[index] ?? string.Empty : string.Empty;
    }
}
