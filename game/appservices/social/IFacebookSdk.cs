using System;
using OrvexEngine;

// The Facebook client library as the login flow uses it. FacebookFlow.Sdk
// holds the one in use; tests put a stand-in there.
public interface IFacebookSdk
{
    bool IsInitialized { get; }
    bool IsLoggedIn { get; }
    // Whether a Graph request may carry a form with a file part.
    bool OffersFileUploads { get; }
    void Init(Action onInitComplete);
    void Login(string scope, FacebookCallback callback);
    void Logout();
    // A Graph request: "GET" or "POST", with an optional form.
    void Api(string path, string method, FacebookCallback callback, WebForm form);
    void Feed(string toId, string link, string linkName, string linkCaption, string linkDescription, string picture,
              string mediaSource, FacebookCallback callback);
    void AppRequest(string message, FacebookCallback callback);
}
