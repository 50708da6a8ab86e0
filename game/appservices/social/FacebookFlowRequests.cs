using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The Graph requests of the login flow and their handlers.
public sealed partial class FacebookFlow
{
    sealed class FriendsRecord
    {
        [JsonProperty("data")] public List<FacebookPlayer> Data;
    }

    public void RequestProfile()
    {
        if (EnsureLoggedIn())
            return;
        Sdk.Api(ProfilePath, "GET", OnProfile, null);
    }

    public void RequestFriends(FacebookCallback handler = null)
    {
        if (EnsureLoggedIn())
            return;
        Debug.Log("FacebookFlow: asking for friends");
        Sdk.Api(FriendsPath, "GET", handler ?? OnFriends, null);
    }

    public void GetScore(string userId, FacebookCallback handler = null)
    {
        if (EnsureLoggedIn())
            return;
        Debug.Log("FacebookFlow: score of " + userId);
        Sdk.Api(string.Format(ScorePathFormat, userId), "GET", handler ?? LogResult, null);
    }

    // Posts the score whatever it is; the profile only keeps a higher one.
    public void PostScore(int score, FacebookCallback handler = null)
    {
        if (EnsureLoggedIn())
            return;
        if (localPlayer != null && localPlayer.Score < score)
            localPlayer.Score = score;
        var form = new WebForm();
        form.AddField(ScoreField, score.ToString(CultureInfo.InvariantCulture));
        Sdk.Api(PostScorePath, "POST", handler ?? LogResult, form);
    }

    public void GetPicture(string userId, FacebookCallback handler = null)
    {
        if (EnsureLoggedIn())
            return;
        Sdk.Api(string.Format(PicturePathFormat, userId), "GET", handler ?? (result => { }), null);
    }

    public void UploadPhoto(Texture2D texture, string message)
    {
        if (EnsureLoggedIn())
            return;
        if (!Sdk.OffersFileUploads)
        {
            PostMessage(message);
            return;
        }
        byte[] png = texture.EncodeToPNG();
        var form = new WebForm();
        form.AddBinaryData(PhotoField, png, DateTime.Now.ToString(CultureInfo.InvariantCulture));
        form.AddField(MessageField, message);
        Sdk.Api(PhotoPath, "POST", OnShare, form);
    }

    // A client without file uploads shares the photo's message as a post of
    // the player's feed, which every client offers.
    void PostMessage(string message)
    {
        Debug.Log("FacebookFlow: the client takes no photo: posting the message to the feed");
        var form = new WebForm();
        form.AddField(MessageField, message);
        Sdk.Api(FeedPath, "POST", OnShare, form);
    }

    public void Feed(string link, string linkName, string linkCaption, string linkDescription, string picture,
                     string mediaSource, FacebookCallback handler = null)
    {
        Feed(string.Empty, link, linkName, linkCaption, linkDescription, picture, mediaSource, handler);
    }

    public void Feed(string toId, string link, string linkName, string linkCaption, string linkDescription,
                     string picture, string mediaSource, FacebookCallback handler = null)
    {
        Sdk.Feed(toId, link, linkName, linkCaption, linkDescription, picture, mediaSource, handler ?? OnShare);
    }

    public void AppRequest(string message)
    {
        Sdk.AppRequest(message, result =>
        {
            if (result.Error != null)
                Debug.LogError("FacebookFlow: app request: " + result.Error);
            else
                Debug.Log("FacebookFlow: app request: " + result.Text);
        });
    }

    public void CheckLikes()
    {
        if (string.IsNullOrEmpty(pageId))
            return;
        Sdk.Api(string.Format(LikePathFormat, pageId), "GET", OnLikes, null);
    }

    static void LogResult(FacebookResult result)
    {
        if (result.Error != null)
            Debug.LogError("FacebookFlow: " + result.Error);
        else
            Debug.Log("FacebookFlow: " + result.Text);
    }

    void OnProfile(FacebookResult result)
    {
        if (result.Error != null)
        {
            Debug.LogError("FacebookFlow: profile: " + result.Error);
            return;
        }
        FacebookPlayer profile = SocialJson.Read<FacebookPlayer>(result.Text);
        if (profile == null)
            return;
        localPlayer = profile;
        profile.RefreshScore();
        profile.LoadPicture();
        if (AccountLinkService.Exists)
            AccountLinkService.Instance.SetFacebookId(profile.Id);
        StartCoroutine(PostHigherSavedScore(profile));
        EventBus.Broadcast(ProfileEvent);
        if (ProfileLoaded != null)
            ProfileLoaded(this, EventArgs.Empty);
    }

    IEnumerator PostHigherSavedScore(FacebookPlayer profile)
    {
        while (!profile.HasScore)
            yield return null;
        int best = SavedHighScore.Get();
        if (best > profile.Score)
            PostScore(best, LogResult);
    }

    void OnFriends(FacebookResult result)
    {
        friends.Clear();
        playingFriends.Clear();
        if (result.Error != null)
            Debug.LogError("FacebookFlow: friends: " + result.Error);
        FriendsRecord record = result.Error == null ? SocialJson.Read<FriendsRecord>(result.Text) : null;
        friends = new List<FacebookPlayer>();
        if (record != null && record.Data != null)
            foreach (FacebookPlayer friend in record.Data)
                if (friend != null && !string.IsNullOrEmpty(friend.Id))
                    friends.Add(friend);
        Debug.Log("FacebookFlow: " + friends.Count + " friends");
        foreach (FacebookPlayer friend in friends)
        {
            if (!friend.Installed)
                continue;
            Debug.Log("FacebookFlow: " + friend.Name + " plays");
            playingFriends.Add(friend);
            friend.LoadPicture();
            friend.RefreshScore();
        }
        Debug.Log("FacebookFlow: " + friends.Count + " friends, " + playingFriends.Count + " playing");
        friendsReceived = true;
        friendsReady = true;
        if (FriendsLoaded != null)
            FriendsLoaded(this, EventArgs.Empty);
    }

    void OnLikes(FacebookResult result)
    {
        if (result.Error != null)
        {
            Debug.LogError("FacebookFlow: likes: " + result.Error);
            return;
        }
        if (result.Text == null)
            return;
        JObject answer = SocialJson.Read<JObject>(result.Text);
        if (answer == null)
            return;
        likeChecked = true;
        JToken list = answer[LikeListKey];
        string text = list != null ? list.ToString(Formatting.None) : EmptyListText;
        likesPage = text != EmptyListText;
    }

    void OnShare(FacebookResult result)
    {
        if (result.Error != null)
        {
            Debug.LogError("FacebookFlow: share: " + result.Error);
            EventBus.Broadcast(ShareFailedEvent);
        }
        else if (result.Text != null)
        {
            Debug.Log("FacebookFlow: shared " + result.Text);
            EventBus.Broadcast(ShareSucceededEvent);
        }
    }

    public LeaderboardRow[] GetLeaderboardRows()
    {
        if (!IsLoggedIn)
        {
            if (GameCenterManager.Exists && GameCenterManager.Instance.IsAuthenticated)
                return new LeaderboardRow[0];
            var row = new LeaderboardRow(true, null, LoggedOutRowName, SavedHighScore.Get(), null, string.Empty);
            Debug.Log("FacebookFlow: logged-out row with " + row.score);
            return new[] { row };
        }
        var entries = new List<SocialPlayer>(playingFriends.ToArray());
        if (localPlayer != null)
            entries.Add(localPlayer);
        return LeaderboardRow.FromEntries(entries, LocalPlayerId);
    }
}
