using System;
using System.Collections;
using System.IO;
using System.IO.Compression;
using System.Text;
using OrvexEngine;

// The text pack step: the pack downloaded from its address (a setting; a
// path on the game's cloud takes the cloud's address in front), or
// the copy shipped in the resources, unpacked into the text store.
public sealed partial class GameUtility
{
    public static string TextPackUrl = "https://content.trevan-games.example/texts/textpack.zip";
    public const string ShippedTextPackPath = "TextPack/textpack";
    // Where the shipped copy's bytes come from; null when there is none.
    public static Func<byte[]> ShippedTextPackSource = LoadShippedTextPackResource;
    // Whether the device reports a network.
    public static Func<bool> NetworkReachable =
        () => Application.internetReachability != NetworkReachability.NotReachable;

    const float NetworkCheckSeconds = 5.0f;

    public IEnumerator LoadRoutine()
    {
        StartFetch();
        while (loading)
            yield return null;
    }

    void StartFetch()
    {
        MonoBehaviour host = PersistentCoroutineHost.Get();
        // A path on the cloud ("/texts/...") is no address while the game has no cloud.
        string address = CloudAddress.Resolve(TextPackUrl);
        if (string.IsNullOrEmpty(address))
        {
            Debug.Log("Text pack: no cloud to download it from, using the shipped copy");
            host.StartCoroutine(LoadShippedCopy());
            return;
        }
        if (!NetworkReachable())
        {
            Debug.Log("Text pack: no network, using the shipped copy");
            host.StartCoroutine(LoadShippedCopy());
            return;
        }
        NetworkCheck check = FoundationServices.NetworkCheck;
        if (check == null)
        {
            host.StartCoroutine(Download(address));
            return;
        }
        host.StartCoroutine(check(NetworkCheckSeconds, () => host.StartCoroutine(Download(address)), () =>
        {
            Debug.Log("Text pack: network check failed, using the shipped copy");
            host.StartCoroutine(LoadShippedCopy());
        }));
    }

    IEnumerator Download(string address)
    {
        Debug.Log("Text pack: downloading " + address);
        using (var request = new WWW(address))
        {
            while (!request.isDone)
                yield return null;
            if (string.IsNullOrEmpty(request.error) && Unpack(request.bytes, "download"))
                yield break;
            if (!string.IsNullOrEmpty(request.error))
                Debug.Log("Text pack: download failed: " + request.error);
        }
        yield return PersistentCoroutineHost.Get().StartCoroutine(LoadShippedCopy());
    }

    IEnumerator LoadShippedCopy()
    {
        Debug.Log("Text pack: loading the shipped copy");
        byte[] bytes = ShippedTextPackSource != null ? ShippedTextPackSource() : null;
        if (bytes == null)
        {
            // Without a pack the step still ends, so the loader does not wait for ever.
            Debug.LogError("Text pack: no shipped copy at " + ShippedTextPackPath);
            SetLoadResponse(true, false, "no text pack: the download failed and there is no shipped copy");
            yield break;
        }
        if (!Unpack(bytes, "shipped copy"))
            SetLoadResponse(true, false, "the shipped text pack is not a readable archive");
    }

    static byte[] LoadShippedTextPackResource()
    {
        return TextAssets.Bytes(Resources.Load(ShippedTextPackPath));
    }

    // Every file entry in archive order, stored under its file name without
    // folder and extension (a later entry of one name wins). False when the
    // bytes are not a readable archive; then nothing is stored, so a pack
    // that breaks part way leaves the texts of the last good one.
    bool Unpack(byte[] bytes, string source)
    {
        var texts = new System.Collections.Generic.List<System.Collections.Generic.KeyValuePair<string, string>>();
        try
        {
            using (var stream = new MemoryStream(bytes, false))
            using (var archive = new ZipArchive(stream, ZipArchiveMode.Read))
            {
                foreach (ZipArchiveEntry entry in archive.Entries)
                {
                    if (entry.FullName.EndsWith("/", StringComparison.Ordinal) || entry.Name.Length == 0)
                        continue;
                    texts.Add(new System.Collections.Generic.KeyValuePair<string, string>(
                        GetEntryName(entry.FullName), ReadText(entry)));
                }
            }
        }
        catch (Exception e)
        {
            Debug.LogError("Text pack: the " + source + " could not be unpacked: " + e.Message);
            return false;
        }
        foreach (var text in texts)
            SetPrefString(text.Key, text.Value);
        PlayerPrefs.Save();
        SetLoadResponse(true, true, string.Empty);
        Debug.Log("Text pack: unpacked the " + source);
        return true;
    }

    // The bare file name without extension: archives made elsewhere may
    // separate folders with either slash, and the name is only ever a key.
    public static string GetEntryName(string entryPath)
    {
        string name = entryPath.Substring(entryPath.LastIndexOfAny(new[] { '/', '\\' }) + 1);
        int dot = name.LastIndexOf('.');
        return dot >= 0 ? name.Substring(0, dot) : name;
    }

    static string ReadText(ZipArchiveEntry entry)
    {
        using (Stream data = entry.Open())
        using (var whole = new MemoryStream())
        {
            var block = new byte[4096];
            int read;
            while ((read = data.Read(block, 0, block.Length)) > 0)
                whole.Write(block, 0, read);
            // A damaged entry can inflate into other text; its checksum tells.
            if (Crc32.Of(whole.GetBuffer(), 0, (int)whole.Length) != entry.Crc32)
                throw new InvalidDataException("the entry " + entry.FullName + " does not match its checksum");
            return Encoding.UTF8.GetString(whole.GetBuffer(), 0, (int)whole.Length);
        }
    }
}
