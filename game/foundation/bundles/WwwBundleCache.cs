using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using OrvexEngine;

// The bundle cache over the engine's web request: a bundle at a version is
// kept as one file under the persistent data folder, written only when the
// whole announced length arrived, and a later request of the same URL and
// version finds it there without a download.
public sealed class WwwBundleCache : IBundleCache
{
    const string FolderName = "BundleCache";
    const string LengthHeader = "CONTENT-LENGTH";

    static string Folder
    {
        get { return Path.Combine(Application.persistentDataPath, FolderName); }
    }

    public static string CachePath(string url, int version)
    {
        return Path.Combine(Folder, GameUtility.HashString(url).ToString("x8") + "_" +
                                        version.ToString(CultureInfo.InvariantCulture));
    }

    public IBundleRequest Request(string url, int version)
    {
        string path = CachePath(url, version);
        if (File.Exists(path))
            return new Done(File.ReadAllBytes(path), null);
        return new Download(url, path);
    }

    public IBundleRequest LoadFromMemory(byte[] bytes)
    {
        // Script code has no engine bundle to make from bytes: the bytes are
        // the bundle's content as the readers hand it on.
        return new Done(bytes, bytes == null ? "no bytes" : null);
    }

    public void CleanCache()
    {
        if (Directory.Exists(Folder))
            Directory.Delete(Folder, true);
    }

    sealed class Done : IBundleRequest
    {
        readonly byte[] bytes;
        readonly string failure;

        public Done(byte[] bytes, string failure)
        {
            this.bytes = bytes;
            this.failure = failure;
        }

        public bool isDone
        {
            get { return true; }
        }

        public string error
        {
            get { return failure; }
        }

        public object bundle
        {
            get { return failure == null ? bytes : null; }
        }

        public void UnloadBundle() { }
        public void Dispose() { }
    }

    sealed class Download : IBundleRequest
    {
        readonly WWW request;
        readonly string path;
        bool checkedResult;
        string failure;
        byte[] bytes;

        public Download(string url, string path)
        {
            request = new WWW(url);
            this.path = path;
        }

        public bool isDone
        {
            get { return request.isDone; }
        }

        public string error
        {
            get
            {
                Check();
                return failure;
            }
        }

        public object bundle
        {
            get
            {
                Check();
                return failure == null ? bytes : null;
            }
        }

        // Once done: an error, or fewer bytes than announced, is a failure;
        // otherwise the bytes are kept in the cache.
        void Check()
        {
            if (checkedResult || !request.isDone)
                return;
            checkedResult = true;
            failure = request.error;
            if (!string.IsNullOrEmpty(failure))
                return;
            failure = null;
            bytes = request.bytes;
            long announced;
            string length;
            Dictionary<string, string> headers = request.responseHeaders;
            if (headers.TryGetValue(LengthHeader, out length) &&
                long.TryParse(length.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out announced) &&
                bytes.LongLength < announced)
            {
                failure = "incomplete download: " + bytes.LongLength + " of " + announced + " bytes";
                return;
            }
            try
            {
                Directory.CreateDirectory(Path.GetDirectoryName(path));
                string partial = path + ".part";
                File.WriteAllBytes(partial, bytes);
                if (File.Exists(path))
                    File.Delete(path);
                File.Move(partial, path);
            }
            catch (Exception exception)
            {
                failure = "the bundle cannot be kept: " + exception.Message;
            }
        }

        public void UnloadBundle()
        {
            bytes = null;
        }

        public void Dispose()
        {
            request.Dispose();
        }
    }
}
