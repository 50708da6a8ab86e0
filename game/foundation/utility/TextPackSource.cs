using OrvexEngine;

// Where the start scene says the text pack is downloaded from; without an
// address the game's own is kept.
public sealed class TextPackSource : MonoBehaviour
{
    public string url = string.Empty;

    public void Awake()
    {
        if (!string.IsNullOrEmpty(url))
            GameUtility.TextPackUrl = url;
    }
}
