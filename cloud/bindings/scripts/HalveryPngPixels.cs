using System;
using System.IO;
using System.IO.Compression;
using OrvexEngine;

// Reads the pixels of a plain PNG (8 bits a channel, RGB or RGBA, not
// interlaced, as the bundle's own images are) into RGBA bytes, rows top to
// bottom, with the colour correction the engine's decoder makes for the
// file's gamma. The engine decodes a PNG into a format the device converts
// on upload; a texture made of these pixels goes up as it is. Anything else
// answers false, for the engine's decoder to take.
public static class HalveryPngPixels
{
    static readonly byte[] Signature = { 0x89, (byte)'P', (byte)'N', (byte)'G', 0x0D, 0x0A, 0x1A, 0x0A };
    const int MaxSide = 4096;
    // The display gamma the engine's decoder corrects a file's gamma for.
    const double ScreenGamma = 2.0;
    // A file in the standard colour space has this gamma.
    const double StandardGamma = 0.45455;

    public static bool Decode(byte[] png, out int width, out int height, out byte[] rgba)
    {
        width = height = 0;
        rgba = null;
        try
        {
            return Read(png, out width, out height, out rgba);
        }
        catch (Exception)
        {
            // A damaged file, or no inflater in this runtime.
            width = height = 0;
            rgba = null;
            return false;
        }
    }

    // A plain PNG made into an RGBA texture, which the device takes as it is;
    // null for an image only the engine's decoder reads.
    public static Texture2D TextureOf(byte[] png)
    {
        int width, height;
        byte[] rgba;
        if (!Decode(png, out width, out height, out rgba))
            return null;
        var texture = new Texture2D(width, height, TextureFormat.RGBA32, false);
        var colours = new Color[width * height];
        // The file's rows run top to bottom, the texture's bottom to top.
        for (int y = 0; y < height; ++y)
            for (int x = 0, source = y * width * 4; x < width; ++x, source += 4)
                colours[(height - 1 - y) * width + x] = new Color(rgba[source] / 255f, rgba[source + 1] / 255f,
                                                                  rgba[source + 2] / 255f, rgba[source + 3] / 255f);
        texture.SetPixels(colours);
        texture.Apply();
        return texture;
    }

    static int Int32At(byte[] b, int at)
    {
        return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
    }

    static bool Read(byte[] png, out int width, out int height, out byte[] rgba)
    {
        width = height = 0;
        rgba = null;
        if (png == null || png.Length < Signature.Length + 25)
            return false;
        for (int i = 0; i < Signature.Length; ++i)
            if (png[i] != Signature[i])
                return false;
        int channels = 0;
        double fileGamma = 0;
        var compressed = new MemoryStream();
        for (int at = Signature.Length; at + 8 <= png.Length;)
        {
            int length = Int32At(png, at);
            string type = System.Text.Encoding.ASCII.GetString(png, at + 4, 4);
            int data = at + 8;
            if (length < 0 || data + length > png.Length)
                return false;
            if (type == "IHDR")
            {
                width = Int32At(png, data);
                height = Int32At(png, data + 4);
                int depth = png[data + 8], colour = png[data + 9], interlace = png[data + 12];
                channels = colour == 6 ? 4 : colour == 2 ? 3 : 0;
                if (depth != 8 || channels == 0 || interlace != 0 || width < 1 || height < 1 || width > MaxSide ||
                    height > MaxSide)
                    return false;
            }
            else if (type == "tRNS")
            {
                // Transparency the engine's decoder makes an alpha of.
                return false;
            }
            else if (type == "sRGB")
            {
                fileGamma = StandardGamma;
            }
            else if (type == "gAMA" && length == 4 && fileGamma == 0)
            {
                fileGamma = Int32At(png, data) / 100000.0;
            }
            else if (type == "IDAT")
            {
                compressed.Write(png, data, length);
            }
            else if (type == "IEND")
            {
                break;
            }
            at = data + length + 4;
        }
        if (channels == 0 || compressed.Length < 2)
            return false;
        int stride = width * channels;
        var rows = new byte[(stride + 1) * height];
        compressed.Position = 2; // the zlib header; the deflate stream follows
        using (var inflater = new DeflateStream(compressed, CompressionMode.Decompress))
        {
            int read = 0;
            while (read < rows.Length)
            {
                int n = inflater.Read(rows, read, rows.Length - read);
                if (n <= 0)
                    return false;
                read += n;
            }
        }
        byte[] corrected = GammaTable(fileGamma);
        rgba = new byte[width * height * 4];
        var previous = new byte[stride];
        var line = new byte[stride];
        for (int y = 0; y < height; ++y)
        {
            int start = y * (stride + 1);
            if (!Unfilter(rows[start], rows, start + 1, previous, line, channels))
                return false;
            for (int x = 0; x < width; ++x)
            {
                int source = x * channels, target = (y * width + x) * 4;
                rgba[target] = corrected[line[source]];
                rgba[target + 1] = corrected[line[source + 1]];
                rgba[target + 2] = corrected[line[source + 2]];
                rgba[target + 3] = channels == 4 ? line[source + 3] : (byte)255;
            }
            byte[] swap = previous;
            previous = line;
            line = swap;
        }
        return true;
    }

    // The colour values for a file's gamma (0: none given, kept as they are);
    // the alpha is never corrected.
    static byte[] GammaTable(double fileGamma)
    {
        var table = new byte[256];
        double exponent = fileGamma > 0 ? 1.0 / (ScreenGamma * fileGamma) : 1.0;
        // Too close to 1 to change a value, as the engine's decoder judges.
        if (Math.Abs(exponent - 1.0) < 0.05)
            exponent = 1.0;
        for (int v = 0; v < 256; ++v)
            table[v] = (byte)Math.Floor(255.0 * Math.Pow(v / 255.0, exponent) + 0.5);
        return table;
    }

    static bool Unfilter(int filter, byte[] rows, int at, byte[] previous, byte[] line, int bpp)
    {
        for (int i = 0; i < line.Length; ++i)
        {
            int left = i >= bpp ? line[i - bpp] : 0;
            int up = previous[i];
            int corner = i >= bpp ? previous[i - bpp] : 0;
            int predicted;
            switch (filter)
            {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, corner); break;
            default: return false;
            }
            line[i] = (byte)(rows[at + i] + predicted);
        }
        return true;
    }

    static int Paeth(int a, int b, int c)
    {
        int p = a + b - c;
        int pa = Math.Abs(p - a), pb = Math.Abs(p - b), pc = Math.Abs(p - c);
        if (pa <= pb && pa <= pc)
            return a;
        return pb <= pc ? b : c;
    }
}
