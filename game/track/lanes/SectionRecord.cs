using OrvexEngine;

// As a section request: the art holder and the template of a loaded piece.
// As a removal record: the combined-mesh object and the placed section.
public class SectionRecord
{
    public GameObject firstObject;
    public GameObject secondObject;
    public int value;
    public object broadcastArgument;
    public int variant;
    public int groupValue;
}
