using OrvexEngine;
using OrvexEngine.SocialPlatforms;

// A friend as the engine's social platform knows it.
public sealed class SocialPlatformFriend
{
    public string Name;
    public string Id;
    public string Note;
    public Texture Image;

    public SocialPlatformFriend(string name, string id, Texture image)
    {
        Name = name;
        Id = id;
        Note = string.Empty;
        Image = image;
    }
}
