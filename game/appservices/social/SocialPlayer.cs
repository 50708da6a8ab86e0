using System;
using Newtonsoft.Json;
using OrvexEngine;

// One person of a social network (the player or a friend) with a score and a
// picture. The networks' JSON readers fill the text properties by name.
public class SocialPlayer : IComparable
{
    const string Separator = " | ";

    Texture2D picture;
    int score;

    [JsonProperty("name")]
    public string Name { get; set; }

    [JsonProperty("first_name")]
    public string ShortName { get; set; }

    [JsonProperty("username")]
    public string Info { get; set; }

    [JsonProperty("id")]
    public string Id { get; set; }

    // A destroyed texture reads as null.
    [JsonIgnore]
    public Texture2D Picture
    {
        get { return picture != null ? picture : null; }
        set { picture = value; }
    }

    [JsonIgnore]
    public int Score
    {
        get { return score; }
        set
        {
            score = value;
            HasScore = true;
        }
    }

    [JsonIgnore]
    public bool HasScore { get; set; }

    // By score: -1 when this one is lower, 1 when higher.
    public virtual int CompareTo(object other)
    {
        int otherScore = ((SocialPlayer)other).Score;
        return Score < otherScore ? -1 : (Score > otherScore ? 1 : 0);
    }

    public virtual void RefreshScore()
    {
        HasScore = false;
    }

    public virtual void LoadPicture()
    {
    }

    public override string ToString()
    {
        return Name + Separator + Id + Separator + Score;
    }
}

