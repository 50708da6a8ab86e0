using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Halvery
{
    public static class HalverySocialManagerImpl
    {
        [StructLayout(LayoutKind.Sequential)]
        public struct AppRequestInternal
        {
            public int userInteractionMode;
            public string userIds;
            public string title;
            public string message;
        }

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        delegate void ShareSuccessHandler(string postId, int service, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        delegate void SendAppRequestSuccessHandler(int service, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        delegate void ErrorHandler(int error, int service, IntPtr successHandle, IntPtr errorHandle);

        static bool initialized;
        static readonly ShareSuccessHandler shareSuccess = onShareSuccess;
        static readonly SendAppRequestSuccessHandler sendAppRequestSuccess = onSendAppRequestSuccess;
        static readonly ErrorHandler error = onError;

        [DllImport("__Internal")]
        static extern void _halvery_social_manager_setCallbacks(ShareSuccessHandler shareSuccess,
                                                                SendAppRequestSuccessHandler appRequestSuccess,
                                                                ErrorHandler error);
        [DllImport("__Internal")]
        static extern void _halvery_social_manager_share(ref SharingRequest request, int service, IntPtr successHandle,
                                                         IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_social_manager_send_app_request(ref AppRequestInternal request, int service,
                                                                    IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern string _halvery_social_get_social_network_global_parameters();
        [DllImport("__Internal")]
        static extern void _halvery_social_set_social_network_global_parameters(string parametersText);

        public static void RegisterCallbacks()
        {
            if (initialized)
                return;
            initialized = true;
            _halvery_social_manager_setCallbacks(shareSuccess, sendAppRequestSuccess, error);
        }

        public static void Share(SharingRequest request, SocialService service,
                                 HalverySocialManager.ShareSuccessCallback onSuccess,
                                 HalverySocialManager.ErrorCallback onError)
        {
            _halvery_social_manager_share(ref request, (int)service, HalveryHandles.Pin(onSuccess),
                                          HalveryHandles.Pin(onError));
        }

        public static void SendAppRequest(int userInteractionMode, List<string> userIds, string title, string message,
                                          SocialService service, HalverySocialManager.AppRequestSuccessCallback onSuccess,
                                          HalverySocialManager.ErrorCallback onError)
        {
            var ids = new List<object>();
            if (userIds != null)
                foreach (string id in userIds)
                    ids.Add(id);
            var request = new AppRequestInternal
            {
                userInteractionMode = userInteractionMode,
                userIds = HalveryJson.Serialize(ids),
                title = title ?? "",
                message = message ?? "",
            };
            _halvery_social_manager_send_app_request(ref request, (int)service, HalveryHandles.Pin(onSuccess),
                                                     HalveryHandles.Pin(onError));
        }

        public static Dictionary<string, string> GetSocialNetworkGlobalParameters()
        {
            var parameters = new Dictionary<string, string>();
            var parsed = HalveryJson.Parse(_halvery_social_get_social_network_global_parameters())
                as Dictionary<string, object>;
            if (parsed != null)
                foreach (KeyValuePair<string, object> member in parsed)
                    if (member.Value is string)
                        parameters[member.Key] = (string)member.Value;
            return parameters;
        }

        public static void SetSocialNetworkGlobalParameters(Dictionary<string, string> parameters)
        {
            var members = new Dictionary<string, object>();
            if (parameters != null)
                foreach (KeyValuePair<string, string> pair in parameters)
                    members[pair.Key] = pair.Value;
            _halvery_social_set_social_network_global_parameters(HalveryJson.Serialize(members));
        }

        static void onShareSuccess(string postId, int service, IntPtr successHandle, IntPtr errorHandle)
        {
            var callback = HalveryHandles.Take(successHandle) as HalverySocialManager.ShareSuccessCallback;
            if (callback != null)
                callback(postId, (SocialService)service);
            HalveryHandles.Take(errorHandle);
        }

        static void onSendAppRequestSuccess(int service, IntPtr successHandle, IntPtr errorHandle)
        {
            var callback = HalveryHandles.Take(successHandle) as HalverySocialManager.AppRequestSuccessCallback;
            if (callback != null)
                callback((SocialService)service);
            HalveryHandles.Take(errorHandle);
        }

        static void onError(int requestError, int service, IntPtr successHandle, IntPtr errorHandle)
        {
            var callback = HalveryHandles.Take(errorHandle) as HalverySocialManager.ErrorCallback;
            if (callback != null)
                callback((HalverySocialManager.RequestError)requestError, (SocialService)service);
            HalveryHandles.Take(successHandle);
        }
    }
}
