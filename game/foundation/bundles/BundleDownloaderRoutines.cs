using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The downloader's routines: start-up, the connection banner and its retry
// loop, the manifest fetch, the verify-and-download passes, one bundle's
// download and the hand-over to the asset bundle loader.
public sealed partial class BundleDownloader
{
    public const string LoadingTextKey = "bundles_loading";
    public const string OfflineTextKey = "bundles_offline";
    public const string DownloadingTextKey = "bundles_downloading";
    // Bundles whose names hold one of these get the long time-out.
    static readonly string[] LargeBundleTexts = { "_music", "_video", "_large" };
    public const int BundleTimeoutSeconds = 60;
    public const int LargeBundleTimeoutSeconds = 600;
    // A bundle the server does not have is given up for this run.
    const string GiveUpErrorText = "not found";
    // A whole answer that is no bundle (shorter than its header says, or
    // no header at all) comes back the same when asked again.
    static readonly string[] DamagedBundleTexts = { "Bad file length", "Can't parse header" };
    const string RetryErrorText = "timed out";
    // No manifest on the server: run with what is installed.
    const string ManifestMissingText = "not found";
    const string OfflineFetchError = "the manifest cannot be fetched and nothing usable is installed";
    // A host that refuses the connection, is gone or is not trusted: asking
    // it again does not help (the engine's web request texts, any case).
    static readonly string[] HostUnusableTexts = { "failed to connect", "couldn't connect", "connection refused",
                                                   "could not resolve", "ssl", "certificate" };
    // The manifest is asked for at most this often, the first retry after
    // the wait below and each later one after twice the wait before, all
    // within the budget (a held answer counts as failed when it is spent):
    // the start-up, which waits for the hand-over, never waits for ever.
    public const int ManifestAttempts = 4;
    public const float FirstRetrySeconds = 0.5f;
    public const float ManifestBudgetSeconds = 8f;
    // A bundle whose download fails this often is given up for the run.
    public const int BundleAttempts = 2;
    // Unreachable on a first run: after this many checks the game plays
    // with the bundles of its own folder.
    public const int ConnectionChecks = 3;

    const int SleepNever = -1;
    const int SleepSystemSetting = -2;
    // The engine's sleep time-out; the device keeps awake while bundles download.
    public static System.Action<int> SetSleepTimeout = timeout => { };

    // One probe's answer: a wait reads the answer of its own probe only.
    sealed class ProbeAnswer
    {
        public bool answered;
        public bool reachable;
    }

    public static int TimeoutFor(string name)
    {
        foreach (string text in LargeBundleTexts)
            if (name.Contains(text))
                return LargeBundleTimeoutSeconds;
        return BundleTimeoutSeconds;
    }

    // The device's network says nothing of a content host on this machine:
    // for it the last probe's answer stands.
    static bool NetworkReachable()
    {
        if (BundleSettings.ContentHostOnMachine)
            return probeAnswered && probeReachable;
        return GameUtility.NetworkReachable();
    }

    static bool HostUnusable(string error)
    {
        foreach (string text in HostUnusableTexts)
            if (error.IndexOf(text, System.StringComparison.OrdinalIgnoreCase) >= 0)
                return true;
        return false;
    }

    static IEnumerator Probe(ProbeAnswer answer)
    {
        probeAnswered = false;
        probeReachable = false;
        NetworkCheck check = FoundationServices.NetworkCheck;
        if (check == null)
        {
            OnProbe(answer, GameUtility.NetworkReachable());
            yield break;
        }
        PersistentCoroutineHost.Get().StartCoroutine(
            check(ProbeSeconds, () => OnProbe(answer, true), () => OnProbe(answer, false)));
        while (!answer.answered)
            yield return new WaitForEndOfFrame();
    }

    static void OnProbe(ProbeAnswer answer, bool reachable)
    {
        answer.answered = true;
        answer.reachable = reachable;
        probeAnswered = true;
        probeReachable = reachable;
    }

    IEnumerator StartupRoutine()
    {
        Log("starting");
        Log("waiting before the first check");
        yield return Wait(10f);
        var probe = new ProbeAnswer();
        yield return StartCoroutine(Probe(probe));
        if (!probe.reachable)
        {
            if (HasInstalledMarker)
                StartCoroutine(FinishInstall());
        }
        else if (HasInstalledMarker)
        {
            updateInBackground = true;
            StartCoroutine(FetchManifest());
        }
        StartCoroutine(ShowLoadingBanner());
    }

    IEnumerator ShowMessage(string textKey, bool atPanel)
    {
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        string text = LocalizationStringTable.Instance.GetString(textKey);
        Log("showing " + textKey);
        if (screens == null)
            yield break;
        if (atPanel)
            yield return PersistentCoroutineHost.Get().StartCoroutine(
                screens.ShowMessage(text, BannerPosition(), 0, loadingPanel, true));
        else
            yield return PersistentCoroutineHost.Get().StartCoroutine(
                screens.ShowMessage(text, Vector3.zero, 0, null, false));
    }

    Vector3 BannerPosition()
    {
        Vector3 own = transform.position;
        float z = loadingPanel != null ? loadingPanel.transform.position.z : 0f;
        return new Vector3(own.x, own.y - 125.0f, z);
    }

    IEnumerator ShowLoadingBanner()
    {
        Log("loading banner");
        yield return StartCoroutine(ShowMessage(LoadingTextKey, true));
        StartCoroutine(RetryConnection());
    }

    IEnumerator RetryConnection()
    {
        Log("checking the connection");
        var probe = new ProbeAnswer();
        yield return StartCoroutine(Probe(probe));
        if (probe.reachable)
        {
            Log("connected");
            ConnectionIsBack();
            StartCoroutine(FetchManifest());
            yield break;
        }
        if (HasInstalledMarker)
            StartCoroutine(FinishInstall());
        else if (++failedChecks >= ConnectionChecks)
        {
            PlayWithWhatIsHere("the content host cannot be reached");
            yield break;
        }
        // One offline message for the run, not one per check.
        if (!offlineShown)
        {
            offlineShown = true;
            yield return StartCoroutine(ShowMessage(OfflineTextKey, false));
        }
        yield return Wait(1f);
        StartCoroutine(RetryConnection());
    }

    // The offline path: with the bundles of an earlier run installed the
    // game plays with those, otherwise with the bundles of its own folder;
    // the start-up goes on either way.
    void PlayWithWhatIsHere(string reason)
    {
        // Once a run: a fetch in the background may fail beside the banner's.
        if (wentOffline)
            return;
        wentOffline = true;
        bool installed = HasInstalledMarker || CheckAllInstalled(PlayerPrefs.GetString(StoredManifestKey, string.Empty));
        // The loaders switch to the game's own bundles only before the hand-over.
        bool own = !installed && !installStarted;
        if (own)
            BundleSettings.BundlesEnabled = false;
        LogError(reason + (own ? "; playing with the game's own bundles" : "; playing with the installed bundles"));
        primaryReady = secondaryReady = versionReady = categoriesReady = true;
        StartCoroutine(FinishInstall());
    }

    IEnumerator FetchManifest()
    {
        bool marked = GetFetchMarker() == FetchMarkerText;
        Log("network " + Application.internetReachability + ", fetched before: " + marked);
        if (!NetworkReachable())
        {
            if (marked && CheckAllInstalled(PlayerPrefs.GetString(StoredManifestKey, string.Empty)))
            {
                Log("offline, every bundle of the stored manifest is installed");
                primaryReady = secondaryReady = versionReady = categoriesReady = true;
                downloadsDone = true;
            }
            else
            {
                // The start-up waits for the hand-over: it comes now, with
                // the game's own bundles.
                PlayWithWhatIsHere(OfflineFetchError);
            }
            yield break;
        }
        SetFetchMarker(FetchMarkerText);
        float started = Time.time;
        float retryWait = FirstRetrySeconds;
        string failure = null;
        for (int attempt = 1; attempt <= ManifestAttempts && !manifestLoaded; ++attempt)
        {
            if (attempt > 1)
            {
                if (Time.time - started + retryWait >= ManifestBudgetSeconds)
                    break;
                yield return Wait(retryWait);
                retryWait *= 2;
            }
            Log("fetching " + ManifestUrl);
            using (var request = new WWW(ManifestUrl))
            {
                while (!request.isDone && Time.time - started < ManifestBudgetSeconds)
                    yield return new WaitForEndOfFrame();
                Log("manifest request done");
                string error = request.isDone ? request.error : "no answer in " + ManifestBudgetSeconds + " s";
                if (string.IsNullOrEmpty(error))
                {
                    string text = request.text;
                    if (ParseManifest(text))
                    {
                        DevicePreferences.SetString(StoredManifestKey, text);
                        manifestLoaded = true;
                    }
                    else
                    {
                        // A whole answer that does not parse parses no better when asked again.
                        failure = "the manifest does not parse";
                        break;
                    }
                }
                else
                {
                    failure = error;
                    if (error.Contains(ManifestMissingText) && GetFetchMarker() == FetchMarkerText)
                    {
                        LogError("the manifest fetch failed: " + error);
                        primaryReady = secondaryReady = versionReady = categoriesReady = true;
                        // Nothing to download: the game's start-up, which
                        // waits for the hand-over, goes on with what it has.
                        StartCoroutine(FinishInstall());
                        yield break;
                    }
                    if (HostUnusable(error))
                        break;
                }
            }
            yield return new WaitForEndOfFrame();
        }
        if (!manifestLoaded)
        {
            PlayWithWhatIsHere("the manifest fetch failed: " + failure);
            yield break;
        }
        yield return new WaitForEndOfFrame();
        while (!GameUtility.Instance.GetLoadResponse().done || !SaveManager.IsLoaded)
            yield return new WaitForEndOfFrame();
        StartCoroutine(VerifyAndDownload());
    }

    IEnumerator VerifyAndDownload()
    {
        // One pass per start: a fetch in the background and the connection
        // check's may both end here, and two passes on one counter counted
        // past 100 %.
        if (passRunning)
        {
            Log("a verification pass is already running");
            yield break;
        }
        passRunning = true;
        pendingBundles.Clear();
        Log("verifying the installed bundles");
        pendingBundles.AddRange(FindMissing());
        totalCount = pendingBundles.Count;
        Log(totalCount + " bundles to download");
        if (updateInBackground && pendingBundles.Count > 0)
        {
            yield return StartCoroutine(ShowMessage(LoadingTextKey, true));
            var probe = new ProbeAnswer();
            yield return StartCoroutine(Probe(probe));
            if (!probe.reachable)
            {
                yield return StartCoroutine(ShowMessage(OfflineTextKey, false));
                yield return Wait(1f);
                passRunning = false;
                StartCoroutine(VerifyAndDownload());
                yield break;
            }
        }
        if (pendingBundles.Count == 0)
        {
            // Also on a first run with nothing to download: the marker is
            // written there, and the game's start-up must not wait for ever.
            StartCoroutine(FinishInstall());
            yield break;
        }
        SetSleepTimeout(SleepNever);
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        if (screens != null)
            screens.OpenProgress(LocalizationStringTable.Instance.GetString(DownloadingTextKey), BannerPosition(), 0,
                                 loadingPanel, true);
        while (!finished)
        {
            for (int i = 0; i < pendingBundles.Count;)
            {
                if (activeDownloads < MaxActiveDownloads)
                {
                    StartCoroutine(DownloadBundle(pendingBundles[i]));
                    ++activeDownloads;
                    ++i;
                }
                yield return Wait(1f);
            }
            pendingBundles.Clear();
            yield return Wait(1f);
            if (failedBundles.Count == 0 && doneCount == totalCount)
            {
                SetSleepTimeout(SleepSystemSetting);
                finished = true;
                StartCoroutine(FinishInstall());
            }
            else if (failedBundles.Count == 0 && activeDownloads == 0)
            {
                // Only given-up bundles are missing: no later pass brings
                // them in this run, and the game's start-up waits for the
                // hand-over, so it goes on with what is installed. A host
                // gone meanwhile serves the loaders nothing either: then the
                // game's own bundles, as on a start that never reached it.
                SetSleepTimeout(SleepSystemSetting);
                finished = true;
                var probe = new ProbeAnswer();
                yield return StartCoroutine(Probe(probe));
                string givenUp = (totalCount - doneCount) + " bundles given up";
                if (probe.reachable)
                {
                    Log(givenUp + "; handing over without them");
                    StartCoroutine(FinishInstall());
                }
                else
                    PlayWithWhatIsHere(givenUp + " and the content host cannot be reached");
            }
            pendingBundles.AddRange(failedBundles);
            failedBundles.Clear();
            yield return Wait(1f);
        }
    }

    IEnumerator DownloadBundle(MissingBundle bundle)
    {
        Log("downloading " + bundle.name);
        string url = BundleUrl(bundle.group, bundle.name);
        while (inProgressUrls.Contains(url))
            yield return new WaitForEndOfFrame();
        inProgressUrls.Add(url);
        IBundleRequest request = FoundationServices.BundleCache.Request(url, bundle.version);
        int timeout = TimeoutFor(bundle.name);
        int elapsed = 0;
        bool timedOut = false;
        while (true)
        {
            ++elapsed;
            if (elapsed >= timeout)
                timedOut = true;
            if (!timedOut && elapsed % 10 == 0)
            {
                Log(bundle.name + " running for " + elapsed + " s");
                var probe = new ProbeAnswer();
                yield return StartCoroutine(Probe(probe));
                if (!probe.reachable)
                    timedOut = true;
            }
            if (timedOut)
            {
                if (CountFailure(url) < BundleAttempts)
                    failedBundles.Add(bundle);
                else
                    LogError(bundle.name + " timed out " + BundleAttempts + " times; given up for this run");
                break;
            }
            yield return Wait(1f);
            if (request.isDone)
                break;
        }
        Log(bundle.name + " ended after " + elapsed + " s");
        --activeDownloads;
        if (!timedOut)
            yield return StartCoroutine(EndDownload(bundle, url, request));
        Log("finished " + bundle.name + " after " + elapsed + " s");
        request.Dispose();
        yield return new WaitForEndOfFrame();
        inProgressUrls.Remove(url);
    }

    IEnumerator EndDownload(MissingBundle bundle, string url, IBundleRequest request)
    {
        string error = request.error;
        if (string.IsNullOrEmpty(error))
        {
            request.UnloadBundle();
            ConnectionIsBack();
            ++doneCount;
            Log("installed " + url);
            DevicePreferences.SetInt(VersionKey(bundle.group, bundle.name), bundle.version);
            yield break;
        }
        int failures = CountFailure(url);
        if (error.Contains(GiveUpErrorText) || failures >= BundleAttempts || Damaged(error))
        {
            // Given up for this run.
        }
        else if (error.Contains(RetryErrorText))
        {
            failedBundles.Add(bundle);
        }
        else
        {
            failedBundles.Add(bundle);
            yield return Wait(1f);
            IDownloaderScreens screens = FoundationServices.DownloaderScreens;
            if (!offlineShown && (screens == null || !screens.IsMessageOpen))
            {
                offlineShown = true;
                yield return StartCoroutine(ShowMessage(OfflineTextKey, false));
            }
        }
        // One error line per bundle, not one per attempt.
        if (failures == 1)
            LogError("the download of " + url + " failed: " + error);
        else
            Log("the download of " + url + " failed again: " + error);
    }

    // The offline message says no more once the host answers again; a
    // later loss is told anew.
    void ConnectionIsBack()
    {
        if (!offlineShown)
            return;
        offlineShown = false;
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        if (screens != null && screens.IsMessageOpen)
            screens.CloseMessage();
    }

    static bool Damaged(string error)
    {
        foreach (string text in DamagedBundleTexts)
            if (error.Contains(text))
                return true;
        return false;
    }

    int CountFailure(string url)
    {
        int failures;
        bundleFailures.TryGetValue(url, out failures);
        bundleFailures[url] = ++failures;
        return failures;
    }

    IEnumerator FinishInstall()
    {
        if (installStarted)
            yield break;
        installStarted = true;
        Log("handing over to the bundle loader");
        IDownloaderScreens screens = FoundationServices.DownloaderScreens;
        if (screens != null)
            screens.BeginBundleLoading();
        yield return Wait(5f);
        DestroyPanel();
        downloadsDone = true;
        DevicePreferences.SetString(InstalledMarkerKey, InstalledMarkerText);
        PlayerPrefs.Save();
    }
}
