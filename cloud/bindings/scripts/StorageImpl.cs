using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Halvery
{
    // Marshals the store's requests: every delegate a request passes
    // travels through native code as a runtime handle and comes back with
    // the result; the callback that ends the request releases all of its
    // handles (the conflict resolver's call releases none, the write goes
    // on to its success or failure).
    public static class StorageImpl
    {
        public enum Scope
        {
            Client = 1,
            DistributionChannel = 2,
        }

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void GetCallbackDispatcher(string key, string value, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void GetErrorCallbackDispatcher(string key, int error, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void SetCallbackDispatcher(string key, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void SetErrorCallbackDispatcher(string key, int error, string localValue, string serverValue,
                                                        IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void SetSuccessCallbackDispatcher(string key, IntPtr successHandle, IntPtr failureHandle,
                                                          IntPtr conflictHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void SetFailureCallbackDispatcher(string key, int error, IntPtr successHandle,
                                                          IntPtr failureHandle, IntPtr conflictHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate string SetConflictCallbackDispatcher(string key, string localValue, string serverValue,
                                                             IntPtr conflictHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void GetByAccountIdCallbackDispatcher(string key, string valuesJson, IntPtr successHandle,
                                                              IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void GetByAccountIdErrorCallbackDispatcher(string key, int error, IntPtr successHandle,
                                                                   IntPtr errorHandle);

        static bool callbacksRegistered;
        // Kept alive for the process: native code holds their addresses.
        static readonly GetCallbackDispatcher onGetSuccess = OnGetSuccess;
        static readonly GetErrorCallbackDispatcher onGetError = OnGetError;
        static readonly SetCallbackDispatcher onSetSuccessDeprecated = OnSetSuccessDeprecated;
        static readonly SetErrorCallbackDispatcher onSetError = OnSetError;
        static readonly SetSuccessCallbackDispatcher onSetSuccess = OnSetSuccess;
        static readonly SetFailureCallbackDispatcher onSetFailure = OnSetFailure;
        static readonly SetConflictCallbackDispatcher onSetConflict = OnSetConflict;
        static readonly GetByAccountIdCallbackDispatcher onGetByAccountIdSuccess = OnGetByAccountIdSuccess;
        static readonly GetByAccountIdErrorCallbackDispatcher onGetByAccountIdError = OnGetByAccountIdError;

        [DllImport("__Internal")]
        static extern void _halvery_storage_get(int scope, string key, IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_storage_set_deprecated(int scope, string key, string value, IntPtr successHandle,
                                                           IntPtr errorHandle, int uploadMode);
        [DllImport("__Internal")]
        static extern void _halvery_storage_set(int scope, string key, string value, IntPtr successHandle,
                                                IntPtr failureHandle, IntPtr conflictHandle, int uploadMode);
        [DllImport("__Internal")]
        static extern void _halvery_storage_get_by_accountId(int scope, string accountIdsJson, string key,
                                                             IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_storage_setCallbacks(
            GetCallbackDispatcher getSuccess, GetErrorCallbackDispatcher getError,
            SetCallbackDispatcher setSuccessDeprecated, SetErrorCallbackDispatcher setError,
            SetSuccessCallbackDispatcher setSuccess, SetFailureCallbackDispatcher setFailure,
            SetConflictCallbackDispatcher setConflict, GetByAccountIdCallbackDispatcher accountsSuccess,
            GetByAccountIdErrorCallbackDispatcher accountsError);
        [DllImport("__Internal")]
        static extern void _halvery_storage_destroy();

        public static void RegisterCallbacks()
        {
            if (callbacksRegistered)
                return;
            _halvery_storage_setCallbacks(onGetSuccess, onGetError, onSetSuccessDeprecated, onSetError, onSetSuccess,
                                          onSetFailure, onSetConflict, onGetByAccountIdSuccess,
                                          onGetByAccountIdError);
            callbacksRegistered = true;
        }

        public static void Destroy()
        {
            if (callbacksRegistered)
                _halvery_storage_destroy();
        }

        public static void Get(Scope scope, string key, HalveryStorage.GetSuccessHandler onSuccess,
                               HalveryStorage.GetErrorHandler onError)
        {
            RegisterCallbacks();
            IntPtr success = HalveryHandles.Pin(onSuccess);
            IntPtr error = HalveryHandles.Pin(onError);
            _halvery_storage_get((int)scope, key, success, error);
        }

        public static void SetDeprecated(Scope scope, string key, string value,
                                         HalveryStorage.SetSuccessHandler onSuccess,
                                         HalveryStorage.SetErrorHandler onError,
                                         HalveryStorage.StorageUploadMode uploadMode)
        {
            RegisterCallbacks();
            IntPtr success = HalveryHandles.Pin(onSuccess);
            IntPtr error = HalveryHandles.Pin(onError);
            _halvery_storage_set_deprecated((int)scope, key, value, success, error, (int)uploadMode);
        }

        public static void Set(Scope scope, string key, string value, HalveryStorage.SetSuccessHandler onSuccess,
                               HalveryStorage.SetFailureHandler onFailure, HalveryStorage.ConflictResolver onConflict,
                               HalveryStorage.StorageUploadMode uploadMode)
        {
            RegisterCallbacks();
            IntPtr success = HalveryHandles.Pin(onSuccess);
            IntPtr failure = HalveryHandles.Pin(onFailure);
            IntPtr conflict = HalveryHandles.Pin(onConflict);
            _halvery_storage_set((int)scope, key, value, success, failure, conflict, (int)uploadMode);
        }

        public static void GetByAccountId(Scope scope, List<string> accountIds, string key,
                                          HalveryStorage.GetByAccountIdSuccessHandler onSuccess,
                                          HalveryStorage.GetByAccountIdErrorHandler onError)
        {
            RegisterCallbacks();
            IntPtr success = HalveryHandles.Pin(onSuccess);
            IntPtr error = HalveryHandles.Pin(onError);
            var ids = new List<object>();
            if (accountIds != null)
                foreach (string id in accountIds)
                    ids.Add(id);
            _halvery_storage_get_by_accountId((int)scope, HalveryJson.Serialize(ids), key, success, error);
        }

        public static void FreeHandle(IntPtr handle)
        {
            HalveryHandles.Take(handle);
        }

        static void OnGetSuccess(string key, string value, IntPtr successHandle, IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: read " + key);
            var handler = HalveryHandles.Take(successHandle) as HalveryStorage.GetSuccessHandler;
            FreeHandle(errorHandle);
            if (handler != null)
                handler(key, value);
        }

        static void OnGetError(string key, int error, IntPtr successHandle, IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: read failed " + (HalveryStorage.Error)error);
            var handler = HalveryHandles.Take(errorHandle) as HalveryStorage.GetErrorHandler;
            FreeHandle(successHandle);
            if (handler != null)
                handler(key, (HalveryStorage.Error)error);
        }

        static void OnSetSuccessDeprecated(string key, IntPtr successHandle, IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: written " + key);
            var handler = HalveryHandles.Take(successHandle) as HalveryStorage.SetSuccessHandler;
            FreeHandle(errorHandle);
            if (handler != null)
                handler(key);
        }

        static void OnSetError(string key, int error, string localValue, string serverValue, IntPtr successHandle,
                               IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: write failed " + (HalveryStorage.Error)error);
            var handler = HalveryHandles.Take(errorHandle) as HalveryStorage.SetErrorHandler;
            FreeHandle(successHandle);
            if (handler != null)
                handler(key, (HalveryStorage.Error)error, localValue, serverValue);
        }

        static void OnSetSuccess(string key, IntPtr successHandle, IntPtr failureHandle, IntPtr conflictHandle)
        {
            HalveryLog.Log("HalveryStorage: written " + key);
            var handler = HalveryHandles.Take(successHandle) as HalveryStorage.SetSuccessHandler;
            FreeHandle(failureHandle);
            FreeHandle(conflictHandle);
            if (handler != null)
                handler(key);
        }

        static void OnSetFailure(string key, int error, IntPtr successHandle, IntPtr failureHandle,
                                 IntPtr conflictHandle)
        {
            HalveryLog.Log("HalveryStorage: write failed " + (HalveryStorage.Error)error);
            var handler = HalveryHandles.Take(failureHandle) as HalveryStorage.SetFailureHandler;
            FreeHandle(successHandle);
            FreeHandle(conflictHandle);
            if (handler != null)
                handler(key, (HalveryStorage.Error)error);
        }

        // Without a resolver the device's value is kept.
        static string OnSetConflict(string key, string localValue, string serverValue, IntPtr conflictHandle)
        {
            HalveryLog.Log("HalveryStorage: conflict " + key);
            var resolver = HalveryHandles.Peek(conflictHandle) as HalveryStorage.ConflictResolver;
            if (resolver == null)
                return localValue ?? "";
            return resolver(key, localValue, serverValue) ?? "";
        }

        static void OnGetByAccountIdSuccess(string key, string valuesJson, IntPtr successHandle, IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: accounts read " + key);
            var handler = HalveryHandles.Take(successHandle) as HalveryStorage.GetByAccountIdSuccessHandler;
            FreeHandle(errorHandle);
            if (handler == null)
                return;
            var values = new Dictionary<string, string>();
            var parsed = HalveryJson.Parse(valuesJson) as Dictionary<string, object>;
            if (parsed != null)
                foreach (KeyValuePair<string, object> member in parsed)
                    values[member.Key] = member.Value as string;
            handler(key, values);
        }

        static void OnGetByAccountIdError(string key, int error, IntPtr successHandle, IntPtr errorHandle)
        {
            HalveryLog.Log("HalveryStorage: accounts read failed " + (HalveryStorage.Error)error);
            var handler = HalveryHandles.Take(errorHandle) as HalveryStorage.GetByAccountIdErrorHandler;
            FreeHandle(successHandle);
            if (handler != null)
                handler(key, (HalveryStorage.Error)error);
        }
    }
}
