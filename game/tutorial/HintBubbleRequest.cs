using OrvexEngine;

// What a hint bubble shows and where.
public sealed class HintBubbleRequest
{
    public Transform target;
    public string textKey;
    public string id;
    public bool firstFlag;
    public bool continueButton;
    public bool thirdFlag;
    public float width = 400f;
    public float height = 300f;
}
