using OrvexEngine;

// A Game Center player: the score arrives with the manager's score loads,
// the picture from the plug-in's photo cache.
public sealed class GameCenterPlayer : SocialPlayer
{
    public string Note { get; set; }

    // The picture argument is not kept: an entry starts without a picture.
    public GameCenterPlayer(string name, string id, Texture2D picture)
    {
        Name = name;
        Id = id;
        Note = string.Empty;
    }

    public override void RefreshScore()
    {
        if (!GameCenterManager.Exists)
            return;
        Debug.Log("GameCenterPlayer: score of " + Id + " is refreshed with the next score load");
        HasScore = false;
    }

    public override void LoadPicture()
    {
        Picture = GameCenterManager.LoadPhoto(Id);
    }

    public override string ToString()
    {
        return string.Format("GameCenterPlayer {0} ({1})", Name, Id);
    }
}
