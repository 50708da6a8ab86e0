using System.Collections.Generic;

// The store's distribution-channel scope: keys under
// "[my]/[client]/[distChannel]/".
public static class HalveryDistChannelStorage
{
    const Halvery.StorageImpl.Scope ChannelScope = Halvery.StorageImpl.Scope.DistributionChannel;

    public static void Get(string key, HalveryStorage.GetSuccessHandler onSuccess, HalveryStorage.GetErrorHandler onError)
    {
        Halvery.StorageImpl.Get(ChannelScope, key, onSuccess, onError);
    }

    public static void GetByAccountId(List<string> accountIds, string key,
                                      HalveryStorage.GetByAccountIdSuccessHandler onSuccess,
                                      HalveryStorage.GetByAccountIdErrorHandler onError)
    {
        Halvery.StorageImpl.GetByAccountId(ChannelScope, accountIds, key, onSuccess, onError);
    }

    public static void SetDeprecated(string key, string value, HalveryStorage.SetSuccessHandler onSuccess,
                                     HalveryStorage.SetErrorHandler onError,
                                     HalveryStorage.StorageUploadMode uploadMode)
    {
        Halvery.StorageImpl.SetDeprecated(ChannelScope, key, value, onSuccess, onError, uploadMode);
    }
}
