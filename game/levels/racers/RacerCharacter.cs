using OrvexEngine;

// What a racer holder races as: the character and board its models were
// built from, its slot in the race, and the ability levels and stat of the
// stage it was placed for.
public sealed class RacerCharacter : BaseBehaviour
{
    public const int AbilityLevelCount = 3;

    public string characterId;
    public string characterVariant;
    public string boardId;
    public int slotIndex = -1;
    public int[] abilityLevels = new int[AbilityLevelCount];
    public float statValue;

    // The models the loader has just built the racer from.
    public void TakeModels(string character, string variant, string board)
    {
        characterId = character;
        characterVariant = variant;
        boardId = board;
        Debug.Log("RacerCharacter: " + name + " races as " + character + " (" + variant + ") on " + board);
    }
}
