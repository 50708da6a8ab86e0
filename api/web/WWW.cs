using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace OrvexEngine
{
    // One web request: GET, or POST with a body, with request headers; its
    // response bytes, text and headers once it is done. Yield it from a
    // coroutine to wait for it.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        private const string StatusKey = "STATUS";
        private const string StatusLinePrefix = "HTTP/";
        private const string HeaderSeparator = ": ";
        private const string ContentTypeKey = "CONTENT-TYPE";
        private const string CharsetParameter = "charset";

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, WebForm form)
        {
            string[] headers = FlattenHeaders(form.headers);
            InitWWW(url, form.data, headers);
        }

        public WWW(string url, byte[] postData, Dictionary<string, string> headers)
        {
            InitWWW(url, postData, FlattenHeaders(headers));
        }

        // The request of LoadFromCacheOrDownload.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern WWW(string url, int version, uint crc);

        // The URL's asset bundle from the cache of downloaded bundles, downloaded
        // (and kept) when the cache lacks that version; read it through assetBundle.
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return LoadFromCacheOrDownload(url, version, 0);
        }

        public static WWW LoadFromCacheOrDownload(string url, int version, uint crc)
        {
            return new WWW(url, version, crc);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        // Cancels the download and releases the request; a second call does nothing.
        public void Dispose()
        {
            DestroyWWW(true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string error { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string url { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Null while the download runs.
        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A new readable texture of the downloaded image on every read; the 8 x 8
        // placeholder when the bytes are no JPEG or PNG.
        public Texture2D texture
        {
            get { return GetTexture(false); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Texture2D GetTexture(bool markNonReadable);
        public extern string responseHeadersString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Encoding DefaultEncoding
        {
            get { return Encoding.ASCII; }
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new OrvexException("WWW is not ready downloading yet");
                byte[] data = bytes;
                return GetTextEncoding().GetString(data, 0, data.Length);
            }
        }

        // Header names upper-cased; the status line under "STATUS".
        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new OrvexException("WWW is not finished downloading yet");
                return ParseResponseHeaders(responseHeadersString);
            }
        }

        private Encoding GetTextEncoding()
        {
            string contentType;
            if (!responseHeaders.TryGetValue(ContentTypeKey, out contentType))
                return Encoding.UTF8;
            int parameter = contentType.IndexOf(CharsetParameter, StringComparison.OrdinalIgnoreCase);
            if (parameter == -1)
                return Encoding.UTF8;
            int equals = contentType.IndexOf('=', parameter);
            if (equals == -1)
                return Encoding.UTF8;
            string name = contentType.Substring(equals + 1).Trim().Trim(new char[] { '\'', '"' }).Trim();
            int semicolon = name.IndexOf(';');
            if (semicolon > -1)
                name = name.Substring(0, semicolon);
            try
            {
                return Encoding.GetEncoding(name);
            }
            catch (ArgumentException)
            {
                Debug.Log("Unsupported encoding: '" + name + "', decoding the text as UTF-8");
                return Encoding.UTF8;
            }
        }

        public static Dictionary<string, string> ParseResponseHeaders(string text)
        {
            if (text == null)
                throw new ArgumentException("The response header text is null.", "text");
            Dictionary<string, string> result = new Dictionary<string, string>(StringComparer.Ordinal);
            StringReader reader = new StringReader(text);
            string line = reader.ReadLine();
            if (line != null && line.StartsWith(StatusLinePrefix, StringComparison.Ordinal))
            {
                result[StatusKey] = line;
                line = reader.ReadLine();
            }
            for (; line != null; line = reader.ReadLine())
            {
                int separator = line.IndexOf(HeaderSeparator, StringComparison.Ordinal);
                if (separator == -1)
                    continue;
                string key = line.Substring(0, separator).ToUpperInvariant();
                result[key] = line.Substring(separator + HeaderSeparator.Length);
            }
            return result;
        }

        public static string[] FlattenHeaders(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] result = new string[headers.Count * 2];
            int i = 0;
            foreach (object entry in (IEnumerable)headers)
            {
                DictionaryEntry pair = (DictionaryEntry)entry;
                result[i++] = pair.Key.ToString();
                result[i++] = pair.Value.ToString();
            }
            return result;
        }

        public static string[] FlattenHeaders(Dictionary<string, string> headers)
        {
            if (headers == null)
                return null;
            string[] result = new string[headers.Count * 2];
            int i = 0;
            foreach (KeyValuePair<string, string> pair in headers)
            {
                result[i++] = pair.Key;
                result[i++] = pair.Value;
            }
            return result;
        }
    }
}
