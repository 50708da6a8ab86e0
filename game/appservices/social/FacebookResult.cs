using OrvexEngine;

// What a call of the Facebook client library answers: an error text (null
// when none), the response text and a texture.
public sealed class FacebookResult
{
    public string Error;
    public string Text;
    public Texture2D Texture;

    public FacebookResult(string error, string text, Texture2D texture = null)
    {
        Error = error;
        Text = text;
        Texture = texture;
    }
}
