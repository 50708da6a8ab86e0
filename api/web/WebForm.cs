using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace OrvexEngine
{
    // Builds a request body from text fields and binary parts: URL-encoded,
    // or multipart/form-data once a binary part is added.
    public sealed class WebForm
    {
        private List<byte[]> formData;
        private List<string> fieldNames;
        private List<string> fileNames;
        private List<string> types;
        private byte[] boundary;
        private bool containsFiles;

        private static readonly byte[] PngSignature = { 137, 80, 78, 71, 13, 10, 26, 10 };

        public WebForm()
        {
            formData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            types = new List<string>();
            // 40 characters from [0-9A-Za-z].
            boundary = new byte[40];
            for (int i = 0; i < 40; ++i)
            {
                int c = Random.Range(48, 110);
                if (c > 57)
                    c += 7;
                if (c > 90)
                    c += 6;
                boundary[i] = (byte)c;
            }
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            formData.Add(e.GetBytes(value));
            types.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName)
        {
            AddBinaryData(fieldName, contents, fileName, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            containsFiles = true;
            bool isPng = contents.Length > 8;
            for (int i = 0; isPng && i < 8; ++i)
                isPng = contents[i] == PngSignature[i];
            if (fileName == null)
                fileName = fieldName + (isPng ? ".png" : ".dat");
            if (mimeType == null)
                mimeType = isPng ? "image/png" : "application/octet-stream";
            fieldNames.Add(fieldName);
            fileNames.Add(fileName);
            formData.Add(contents);
            types.Add(mimeType);
        }

        public Hashtable headers
        {
            get
            {
                Hashtable result = new Hashtable();
                if (containsFiles)
                    result["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary, 0, boundary.Length) + "\"";
                else
                    result["Content-Type"] = "application/x-www-form-urlencoded";
                return result;
            }
        }

        public byte[] data
        {
            get { return containsFiles ? MultipartBody() : UrlEncodedBody(); }
        }

        private static void Write(MemoryStream stream, byte[] bytes)
        {
            stream.Write(bytes, 0, bytes.Length);
        }

        private static void WriteAscii(MemoryStream stream, string text)
        {
            Write(stream, WWW.DefaultEncoding.GetBytes(text));
        }

        // A name as it is, or as an RFC 2047 encoded word when it is not plain 7-bit text.
        private static void WriteHeaderName(MemoryStream stream, string name)
        {
            if (WebTranscoder.SevenBitClean(name, Encoding.UTF8) && name.IndexOf("=?") == -1)
                Write(stream, Encoding.UTF8.GetBytes(name));
            else
                WriteAscii(stream, "=?utf-8?Q?" + WebTranscoder.QPEncode(name, Encoding.UTF8) + "?=");
        }

        private byte[] MultipartBody()
        {
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; ++i)
                {
                    WriteAscii(stream, "\r\n--");
                    Write(stream, boundary);
                    WriteAscii(stream, "\r\nContent-Type: ");
                    Write(stream, Encoding.UTF8.GetBytes(types[i]));
                    WriteAscii(stream, "\r\nContent-disposition: form-data; name=\"");
                    WriteHeaderName(stream, fieldNames[i]);
                    WriteAscii(stream, "\"");
                    if (fileNames[i] != null)
                    {
                        WriteAscii(stream, "; filename=\"");
                        WriteHeaderName(stream, fileNames[i]);
                        WriteAscii(stream, "\"");
                    }
                    WriteAscii(stream, "\r\n\r\n");
                    Write(stream, formData[i]);
                }
                WriteAscii(stream, "\r\n--");
                Write(stream, boundary);
                WriteAscii(stream, "--\r\n");
                return stream.ToArray();
            }
        }

        private byte[] UrlEncodedBody()
        {
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; ++i)
                {
                    if (i > 0)
                        WriteAscii(stream, "&");
                    Write(stream, WebTranscoder.URLEncode(Encoding.UTF8.GetBytes(fieldNames[i])));
                    WriteAscii(stream, "=");
                    Write(stream, WebTranscoder.URLEncode(formData[i]));
                }
                return stream.ToArray();
            }
        }
    }
}
