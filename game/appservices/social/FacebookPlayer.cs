using System.Collections.Generic;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// A Facebook person: profile and friend data read by name, the score and
// picture asked of FacebookFlow.
public sealed class FacebookPlayer : SocialPlayer
{
    // The score item of this game: its application object's name.
    public const string GameKey = "name";
    public static string GameName = "Trevan Racing";

    [JsonProperty("installed")]
    public bool Installed { get; set; }

    sealed class ScoreItem
    {
        [JsonProperty("score")] public int Score;
        [JsonProperty("application")] public JObject Application;
    }

    sealed class ScoresRecord
    {
        [JsonProperty("data")] public List<ScoreItem> Data;
    }

    public override void RefreshScore()
    {
        if (!FacebookFlow.Exists)
            return;
        HasScore = false;
        FacebookFlow.Instance.GetScore(Id, OnScore);
    }

    // Without an item of this game the score is 0.
    public void OnScore(FacebookResult result)
    {
        Score = 0;
        if (result.Error != null)
        {
            Debug.LogError("FacebookPlayer: score of " + Id + ": " + result.Error);
            return;
        }
        Debug.Log("FacebookPlayer: scores " + result.Text);
        ScoresRecord record = SocialJson.Read<ScoresRecord>(result.Text);
        if (record == null || record.Data == null)
            return;
        foreach (ScoreItem item in record.Data)
        {
            if (item == null || item.Application == null)
                continue;
            JToken name = item.Application[GameKey];
            if (name != null && name.Type == JTokenType.String && (string)name == GameName)
            {
                Score = item.Score;
                Debug.Log("FacebookPlayer: " + Name + " scored " + Score);
                return;
            }
        }
    }

    public override void LoadPicture()
    {
        if (!FacebookFlow.Exists)
            return;
        FacebookFlow.Instance.GetPicture(Id, result =>
        {
            if (result.Error != null)
                Debug.LogError("FacebookPlayer: picture of " + Id + ": " + result.Error);
            else if (result.Texture != null)
            {
                Picture = result.Texture;
                Debug.Log("FacebookPlayer: picture of " + Name);
            }
            else
                Debug.LogWarning("FacebookPlayer: no picture of " + Name);
        });
    }

    public override string ToString()
    {
        return string.Format("FacebookPlayer {0} ({1}) installed: {2}", Name, Id, Installed);
    }
}

// JSON answers of the social services.
static class SocialJson
{
    // Null for a text that does not read as T.
    public static T Read<T>(string text) where T : class
    {
        try
        {
            return JsonConvert.DeserializeObject<T>(text ?? string.Empty);
        }
        catch (JsonException e)
        {
            Debug.LogWarning("Social: unreadable answer: " + e.Message);
            return null;
        }
    }
}
