using System.Collections.Generic;

// The store's client scope: keys under "[my]/[client]/".
public static class HalveryClientStorage
{
    const Halvery.StorageImpl.Scope ClientScope = Halvery.StorageImpl.Scope.Client;

    public static void Get(string key, HalveryStorage.GetSuccessHandler onSuccess, HalveryStorage.GetErrorHandler onError)
    {
        Halvery.StorageImpl.Get(ClientScope, key, onSuccess, onError);
    }

    public static void GetByAccountId(List<string> accountIds, string key,
                                      HalveryStorage.GetByAccountIdSuccessHandler onSuccess,
                                      HalveryStorage.GetByAccountIdErrorHandler onError)
    {
        Halvery.StorageImpl.GetByAccountId(ClientScope, accountIds, key, onSuccess, onError);
    }

    public static void SetDeprecated(string key, string value, HalveryStorage.SetSuccessHandler onSuccess,
                                     HalveryStorage.SetErrorHandler onError,
                                     HalveryStorage.StorageUploadMode uploadMode)
    {
        Halvery.StorageImpl.SetDeprecated(ClientScope, key, value, onSuccess, onError, uploadMode);
    }

    public static void Set(string key, string value, HalveryStorage.SetSuccessHandler onSuccess,
                           HalveryStorage.SetFailureHandler onFailure, HalveryStorage.ConflictResolver onConflict,
                           HalveryStorage.StorageUploadMode uploadMode)
    {
        Halvery.StorageImpl.Set(ClientScope, key, value, onSuccess, onFailure, onConflict, uploadMode);
    }
}
