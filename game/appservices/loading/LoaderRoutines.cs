using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using WyndleUtils;

// The loader's routines, each run on the loader with StartCoroutine.
public sealed partial class Loader
{
    IEnumerator MainRoutine()
    {
        yield return Resources.UnloadUnusedAssets();
        StartCoroutine(OldDeviceWarning());
        if (LoaderServices.AuthenticateLocalPlayer != null)
            LoaderServices.AuthenticateLocalPlayer();
        BuildLoadables();
        StartCoroutine(SplashRoutine());
        StartCoroutine(LoadLoop());
    }

    IEnumerator LoadLoop()
    {
        LoadResponse current = default(LoadResponse);
        progress = 0f;
        for (int index = 0; index < loadables.Count; ++index)
        {
            yield return Resources.UnloadUnusedAssets();
            ILoadable step = loadables[index];
            string name = step.GetType().Name;
            Log("start-up: step " + name + " starts");
            Exception failure = null;
            // Run in this routine: a step that ends without waiting costs no
            // frame, where a routine of its own would cost one.
            IEnumerator run = GuardedRoutine.Wrap(step.LoadRoutine(), e => failure = e);
            while (run.MoveNext())
                yield return run.Current;
            Log("start-up: step " + name + " ended");
            // A step that throws has failed; it cannot have set its response.
            current = failure == null ? step.GetLoadResponse() : new LoadResponse(true, false, failure.Message);
            if (failure != null)
                Debug.LogException(failure, this);
            if (current.succeeded)
            {
                Log("start-up: step " + name + " succeeded");
                progress = (index + 1) / (float)loadables.Count;
                continue;
            }
            LogError("start-up: step " + name + " failed: " + current.message);
            yield return new WaitForSeconds(failedStepDelay);
            break;
        }
        yield return StartCoroutine(FollowUps());
        if (current.succeeded)
            CompletePass();
        else
        {
            loadingStarted = false;
            reloading = false;
            LogError("start-up: the pass failed (" + current.message + "); the start level is reloaded");
            Restart();
        }
    }

    // Queued after a completed pass and after a failed step alike.
    IEnumerator FollowUps()
    {
        if (LoaderServices.TwitterHasAccountAccess != null && LoaderServices.TwitterHasAccountAccess() &&
            LoaderServices.TwitterCheckFriends != null)
        {
            Log("start-up: checking the Twitter friends");
            LoaderServices.TwitterCheckFriends();
        }
        foreach (LoadFollowUps.Entry entry in LoadFollowUps.Entries)
        {
            IEnumerator routine = entry.provider();
            if (routine == null)
                continue;
            yield return Resources.UnloadUnusedAssets();
            if (CoroutineScheduler.Exists)
                CoroutineScheduler.Instance.Enqueue(routine, entry.channel);
            else
                LogError("start-up: no coroutine scheduler; a follow-up of channel " + entry.channel + " is dropped");
        }
        while (!splashDone)
            yield return null;
        if (NotificationManager.Exists)
        {
            NotificationManager notifications = NotificationManager.Instance;
            notifications.ResetLocalNotifications();
            notifications.ClearRemoteNotifications();
            if (LoaderServices.AdsLoggedIn != null)
                StartCoroutine(RegisterAfterTheAdsLogin(notifications));
        }
        if (LoaderServices.WorldReady != null)
            while (!LoaderServices.WorldReady())
                yield return null;
        yield return StartCoroutine(WaitForBundleDownloads());
    }

    // Without a splash to cover it the ads login may still be under way:
    // push registration waits for its end, without holding up the pass.
    IEnumerator RegisterAfterTheAdsLogin(NotificationManager notifications)
    {
        while (LoaderServices.AdsLoginPending != null && LoaderServices.AdsLoginPending())
            yield return null;
        if (notifications != null && LoaderServices.AdsLoggedIn != null && LoaderServices.AdsLoggedIn())
            notifications.Register();
    }

    // The first level needs the downloaded bundles in place: with a bundle
    // downloader in the scene, wait until it has handed over (switched off,
    // it is done at its start).
    IEnumerator WaitForBundleDownloads()
    {
        if (!BundleDownloader.Exists || BundleDownloader.DownloadsDone)
            yield break;
        Log("start-up: waiting for the bundle downloader");
        while (!BundleDownloader.DownloadsDone)
            yield return null;
        Log("start-up: the bundle downloader is done");
    }

    void CompletePass()
    {
        loadingStarted = false;
        reloading = false;
        Debug.LogWarning("start-up: loading complete");
        isLoaded = true;
        int saved = SaveManager.Data != null ? SaveManager.Data.progressPoints : 0;
        if (LoaderServices.ProgressAccepts != null && LoaderServices.ProgressAccepts(saved) &&
            LoaderServices.ApplyProgress != null)
        {
            Log("start-up: saved progress " + saved);
            LoaderServices.ApplyProgress(saved);
        }
        OnLoadComplete();
        if (LoaderServices.FrontEndLoad == null)
            return;
        DestroySplash();
        SessionMode = 1;
        LoaderServices.FrontEndLoad(MenuSceneName, new List<string> { MenuExtraSceneName }, true, false);
    }

    IEnumerator ReloadRoutine()
    {
        if (secondaryObject != null)
            Destroy(secondaryObject);
        yield return Application.LoadLevelAsync(loadedLevelName);
        StartLoading();
    }

    IEnumerator SplashRoutine()
    {
        if (splashC == null)
        {
            splashDone = true;
            yield break;
        }
        if (splashC.sharedMaterial != null)
            splashC.sharedMaterial.color = splashTint;
        Show(splashB, false);
        Show(splashC, true);
        Show(splashA, true);
        yield return new WaitForSeconds(splashSeconds);
        Show(splashC, false);
        Show(splashA, false);
        Show(splashB, true);
        yield return Resources.UnloadUnusedAssets();
        Release(splashA);
        yield return new WaitForSeconds(splashSeconds);
        yield return Resources.UnloadUnusedAssets();
        Show(splashB, false);
        Show(splashC, false);
        Release(splashB);
        splashDone = true;
    }

    // Every pass of the start-up shows it, a pass after a failed one too.
    IEnumerator OldDeviceWarning()
    {
        LocalizationStringTable table = LocalizationStringTable.Instance;
        while (!table.GetLoadResponse().done)
            yield return null;
        if (!DeviceFacts.IsWarnedModel(DeviceFacts.Generation()))
            yield break;
        Log("start-up: an old device model; the alert is shown");
        SystemServices.DisplayAlert(table.GetString(AlertTitleKey), table.GetString(AlertMessageKey),
                                    table.GetString(AlertButtonKey));
    }

    static void Show(Renderer splash, bool visible)
    {
        if (splash != null)
            splash.enabled = visible;
    }

    // Lets the splash image's texture go at once rather than at the next unload.
    static void Release(Renderer splash)
    {
        if (splash == null)
            return;
        Material material = splash.sharedMaterial;
        if (material != null && material.mainTexture != null)
        {
            Resources.UnloadAsset(material.mainTexture);
            material.mainTexture = null;
        }
        Destroy(splash);
    }
}
