using OrvexEngine;

// One racer to build: its character and board, each by definition id and
// variant name, and the holder object that receives the models.
public sealed class RacerModelRequest
{
    public string CharacterId;
    public string CharacterVariant;
    public string BoardId;
    public string BoardVariant;
    public GameObject Holder;

    public RacerModelRequest(GameObject holder, string characterId, string characterVariant, string boardId, string boardVariant)
    {
        Holder = holder;
        CharacterId = characterId;
        CharacterVariant = characterVariant;
        BoardId = boardId;
        BoardVariant = boardVariant;
    }
}
