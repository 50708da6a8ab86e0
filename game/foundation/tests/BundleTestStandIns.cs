using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The reachability probe of the bundle tests: answers at once, as set.
    public sealed class TestProbe
    {
        public bool reachable = true;
        // Unreachable, the network comes back after this many probes.
        public int failingProbes = int.MaxValue;
        public int probes;

        public IEnumerator Check(float timeoutSeconds, Action success, Action failure)
        {
            ++probes;
            if (reachable || probes > failingProbes)
                success();
            else
                failure();
            yield break;
        }
    }

    // The menus' popups: counts what the downloader shows.
    public sealed class TestDownloaderScreens : IDownloaderScreens
    {
        public readonly List<string> messages = new List<string>();
        public int messagesClosed;
        bool messageOpen;
        public int progressOpened;
        public int loaderStarts;
        public string lastProgress;
        public int highestPercent;
        bool progressOpen;

        public IEnumerator ShowMessage(string text, Vector3 position, int order, GameObject anchor, bool flag)
        {
            messages.Add(text);
            messageOpen = !flag;
            yield break;
        }

        public bool IsMessageOpen
        {
            get { return messageOpen; }
        }

        public void CloseMessage()
        {
            messageOpen = false;
            ++messagesClosed;
        }

        public void OpenProgress(string text, Vector3 position, int order, GameObject anchor, bool flag)
        {
            ++progressOpened;
            progressOpen = true;
        }

        public bool IsProgressOpen
        {
            get { return progressOpen; }
        }

        public void SetProgress(string text, int percent)
        {
            lastProgress = text;
            highestPercent = System.Math.Max(highestPercent, percent);
        }

        public void CloseProgress()
        {
            progressOpen = false;
        }

        public void BeginBundleLoading()
        {
            ++loaderStarts;
        }
    }

    // A bundle cache whose requests the test settles: each request counts
    // how often it was polled (one poll per second of the downloader's clock).
    public sealed class TestBundleCache : IBundleCache
    {
        public sealed class Request : IBundleRequest
        {
            public string url;
            public bool done;
            public string failure;
            public int polls;
            public bool disposed;

            public bool isDone
            {
                get
                {
                    ++polls;
                    return done;
                }
            }

            public string error
            {
                get { return failure; }
            }

            public object bundle
            {
                get { return done && failure == null ? "bundle" : null; }
            }

            public void UnloadBundle() { }

            public void Dispose()
            {
                disposed = true;
            }
        }

        public readonly List<Request> requests = new List<Request>();
        // Decides each new request; by default it succeeds at once.
        public Action<Request> settle = request => request.done = true;
        public int cleaned;

        IBundleRequest IBundleCache.Request(string url, int version)
        {
            var request = new Request { url = url };
            settle(request);
            requests.Add(request);
            return request;
        }

        public IBundleRequest LoadFromMemory(byte[] bytes)
        {
            return new Request { done = true };
        }

        public void CleanCache()
        {
            ++cleaned;
        }

        public List<Request> For(string name)
        {
            return requests.FindAll(request => request.url.EndsWith("/" + name + BundleDownloader.BundleExtension));
        }
    }
}
