using System.Collections.Generic;

// The menu built again through the start-up loader's way to the front end,
// as the end of the start-up loads it; none while no front-end loader lives.
public sealed class FrontEndMenuReload : IMenuReload
{
    public bool ReloadMenu()
    {
        if (LoaderServices.FrontEndLoad == null)
            return false;
        LoaderServices.FrontEndLoad(Loader.MenuSceneName, new List<string> { Loader.MenuExtraSceneName }, true, false);
        return true;
    }
}
