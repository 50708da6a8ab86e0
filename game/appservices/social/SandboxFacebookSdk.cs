using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using OrvexEngine;

// The Facebook client library of this platform: the cloud social layer's
// session behind the player's exports. Sign-in is answered by the social
// sandbox, Graph requests go to its Graph address and the token never
// leaves the native side. Answers arrive on the main thread.
public sealed class SandboxFacebookSdk : IFacebookSdk
{
    delegate void AnswerCallback(int request, string error, string text);

    [DllImport("__Internal")] static extern void _FBSetAnswerCallback(AnswerCallback callback);
    [DllImport("__Internal")] static extern bool _FBIsLoggedIn();
    [DllImport("__Internal")] static extern void _FBLogIn(string scope, int request);
    [DllImport("__Internal")] static extern void _FBLogOut();
    [DllImport("__Internal")] static extern void _FBGraph(string path, string method, string body, int request);
    [DllImport("__Internal")] static extern void _FBAppRequest(string message, int request);

    // Kept so that the native side's pointer stays valid.
    const string ImagePrefix = "data:image/";
    const string Base64Marker = ";base64,";

    static readonly AnswerCallback answerCallback = OnAnswer;
    static readonly Dictionary<int, FacebookCallback> pending = new Dictionary<int, FacebookCallback>();
    static int nextRequest = 1;
    bool initialized;

    public bool IsInitialized
    {
        get { return initialized; }
    }

    public bool IsLoggedIn
    {
        get { return initialized && _FBIsLoggedIn(); }
    }

    // The session carries text fields only.
    public bool OffersFileUploads
    {
        get { return false; }
    }

    public void Init(Action onInitComplete)
    {
        if (!initialized)
            _FBSetAnswerCallback(answerCallback);
        initialized = true;
        if (onInitComplete != null)
            onInitComplete();
    }

    public void Login(string scope, FacebookCallback callback)
    {
        _FBLogIn(scope, Remember(callback));
    }

    public void Logout()
    {
        _FBLogOut();
    }

    // A form with a file part cannot go through the session: its answer is an error.
    public void Api(string path, string method, FacebookCallback callback, WebForm form)
    {
        if (form != null && ((string)form.headers["Content-Type"]).StartsWith("multipart/", StringComparison.Ordinal))
        {
            callback(new FacebookResult("file uploads are not offered by this client", null));
            return;
        }
        string body = form != null ? Encoding.UTF8.GetString(form.data) : string.Empty;
        _FBGraph(path, method, body, Remember(callback));
    }

    public void Feed(string toId, string link, string linkName, string linkCaption, string linkDescription,
                     string picture, string mediaSource, FacebookCallback callback)
    {
        var form = new WebForm();
        form.AddField("link", link ?? string.Empty);
        form.AddField("name", linkName ?? string.Empty);
        form.AddField("caption", linkCaption ?? string.Empty);
        form.AddField("description", linkDescription ?? string.Empty);
        if (!string.IsNullOrEmpty(picture))
            form.AddField("picture", picture);
        string target = string.IsNullOrEmpty(toId) ? "me" : Uri.EscapeDataString(toId);
        Api("/" + target + "/feed", "POST", callback, form);
    }

    public void AppRequest(string message, FacebookCallback callback)
    {
        _FBAppRequest(message, Remember(callback));
    }

    static int Remember(FacebookCallback callback)
    {
        int request = nextRequest++;
        pending[request] = callback;
        return request;
    }

    static void OnAnswer(int request, string error, string text)
    {
        FacebookCallback callback;
        if (!pending.TryGetValue(request, out callback))
            return;
        pending.Remove(request);
        if (callback != null)
            callback(ResultOf(error, text));
    }

    // A picture comes as a data URL: it becomes the result's texture.
    public static FacebookResult ResultOf(string error, string text)
    {
        if (error != null || text == null || !text.StartsWith(ImagePrefix, StringComparison.Ordinal))
            return new FacebookResult(error, text);
        int comma = text.IndexOf(Base64Marker, StringComparison.Ordinal);
        byte[] bytes = null;
        if (comma > 0)
        {
            try
            {
                bytes = Convert.FromBase64String(text.Substring(comma + Base64Marker.Length));
            }
            catch (FormatException)
            {
            }
        }
        if (!IsImage(bytes))
            return new FacebookResult("the picture does not read as an image", null);
        // In the layout devices take as it is: ARGB would be converted at upload.
        var texture = new Texture2D(2, 2, TextureFormat.RGBA32, true);
        if (!texture.LoadImage(bytes))
            return new FacebookResult("the picture does not read as an image", null);
        return new FacebookResult(null, string.Empty, texture);
    }

    // PNG or JPEG by their first bytes.
    static bool IsImage(byte[] bytes)
    {
        if (bytes == null || bytes.Length < 8)
            return false;
        bool png = bytes[0] == 0x89 && bytes[1] == (byte)'P' && bytes[2] == (byte)'N' && bytes[3] == (byte)'G';
        bool jpeg = bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
        return png || jpeg;
    }
}
