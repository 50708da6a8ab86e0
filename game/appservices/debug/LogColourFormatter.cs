using System.Security.Cryptography;
using System.Text;

// The channel logger's formatter: the channel name in a colour of its own,
// then the message. The colour is the first three bytes of the MD5 digest
// of the name's UTF-16 code units, each raised by 32 (at most 255), so one
// name always reads in one light colour.
public sealed class LogColourFormatter
{
    const string ColourOpen = "<color=#";
    const string ColourClose = ">[";
    const string NameClose = "]</color> ";

    public string Format(string channel, string message)
    {
        return ColourOpen + ColourOf(channel) + ColourClose + channel + NameClose + message;
    }

    // Six upper-case hexadecimal digits.
    public static string ColourOf(string channel)
    {
        byte[] digest;
        using (MD5 md5 = MD5.Create())
            digest = md5.ComputeHash(Encoding.Unicode.GetBytes(channel ?? string.Empty));
        var text = new StringBuilder(6);
        for (int i = 0; i < 3; ++i)
            text.Append(System.Math.Min(255, digest[i] + 32).ToString("X2"));
        return text.ToString();
    }
}
