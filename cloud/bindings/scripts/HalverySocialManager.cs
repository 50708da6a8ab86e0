using System.Collections.Generic;
using OrvexEngine;

// The social manager for the game's scripts: sharing, app requests and the
// networks' global parameters. The component registers the native
// callbacks when it wakes.
public class HalverySocialManager : MonoBehaviour
{
    public enum RequestError
    {
        Cancelled = 0,
        Failed = 1,
    }

    public delegate void ShareSuccessCallback(string postId, SocialService service);
    public delegate void AppRequestSuccessCallback(SocialService service);
    public delegate void ErrorCallback(RequestError error, SocialService service);

    void Awake()
    {
        Halvery.HalverySocialManagerImpl.RegisterCallbacks();
    }

    public static void Share(SharingRequest request, SocialService service, ShareSuccessCallback onSuccess,
                             ErrorCallback onError)
    {
        Halvery.HalverySocialManagerImpl.Share(request, service, onSuccess, onError);
    }

    public static void SendAppRequest(int userInteractionMode, List<string> userIds, string title, string message,
                                      SocialService service, AppRequestSuccessCallback onSuccess, ErrorCallback onError)
    {
        Halvery.HalverySocialManagerImpl.SendAppRequest(userInteractionMode, userIds, title, message, service,
                                                        onSuccess, onError);
    }

    public static Dictionary<string, string> GetSocialNetworkGlobalParameters()
    {
        return Halvery.HalverySocialManagerImpl.GetSocialNetworkGlobalParameters();
    }

    public static void SetSocialNetworkGlobalParameters(Dictionary<string, string> parameters)
    {
        Halvery.HalverySocialManagerImpl.SetSocialNetworkGlobalParameters(parameters);
    }
}
