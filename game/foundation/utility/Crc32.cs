// The CRC-32 of archives (reflected polynomial 0xEDB88320), to check an
// unpacked entry against the checksum its archive stored.
public static class Crc32
{
    static readonly uint[] table = MakeTable();

    public static uint Of(byte[] bytes, int offset, int count)
    {
        uint crc = 0xFFFFFFFFu;
        for (int i = offset; i < offset + count; ++i)
            crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFFu;
    }

    static uint[] MakeTable()
    {
        var made = new uint[256];
        for (uint n = 0; n < 256; ++n)
        {
            uint c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }
}
