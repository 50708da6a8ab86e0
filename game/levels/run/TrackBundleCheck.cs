using System;
using System.Collections;
using System.IO;
using OrvexEngine;

// The track's bundle is read before the menu is left for the race, so a
// missing or damaged one is named in one error and in a message over the
// menu, which stays; the race level never comes up without its road.
public static class TrackBundleCheck
{
    public const string TrackBundleFile = "race.bundle";

    public static string TrackBundlePath
    {
        get { return Path.Combine(Path.Combine(Application.dataPath, "Raw"), TrackBundleFile); }
    }

    // Answers true once the bundle opens (the race streams it itself, so it
    // is closed again), false once its fault has been named and shown.
    public static IEnumerator Read(Action<bool> done)
    {
        string path = TrackBundlePath;
        if (!File.Exists(path))
        {
            Refuse(true, path);
            done(false);
            yield break;
        }
        AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(File.ReadAllBytes(path));
        while (!request.isDone)
            yield return null;
        if (request.assetBundle == null)
        {
            Refuse(false, path);
            done(false);
            yield break;
        }
        request.assetBundle.Unload(true);
        done(true);
    }

    // The log names the whole path; the message the file in the data folder.
    static void Refuse(bool missing, string path)
    {
        Debug.LogError("TrackBundleCheck: " + RaceMenuNotice.For(missing, path) + "; the race does not start");
        ScreenPopups.Open(ScreenPopups.Message(RaceMenuNotice.For(missing, RaceMenuNotice.ShownName(path))));
    }
}
