using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The bindings' small JSON reader and writer: objects become
// Dictionary<string, object>, arrays List<object>, numbers long (integral)
// or double, and true, false and null themselves. Text that is not JSON
// reads as null.
public static class HalveryJson
{
    public static object Parse(string text)
    {
        if (text == null)
            return null;
        try
        {
            var reader = new Reader(text);
            object value = reader.ReadValue();
            reader.SkipSpace();
            return reader.AtEnd ? value : null;
        }
        catch (FormatException)
        {
            return null;
        }
    }

    // An array of texts; null when the text is anything else.
    public static string[] ParseTexts(string text)
    {
        var list = Parse(text) as List<object>;
        if (list == null)
            return null;
        var texts = new string[list.Count];
        for (int i = 0; i < list.Count; ++i)
        {
            texts[i] = list[i] as string;
            if (texts[i] == null)
                return null;
        }
        return texts;
    }

    // A member's number as a float; 0 when it is missing or no number.
    public static float NumberOf(Dictionary<string, object> members, string key)
    {
        object value;
        if (members == null || !members.TryGetValue(key, out value))
            return 0f;
        if (value is double)
            return (float)(double)value;
        if (value is long)
            return (long)value;
        return 0f;
    }

    // A member's text; empty when it is missing or no text.
    public static string TextOf(Dictionary<string, object> members, string key)
    {
        object value;
        return members != null && members.TryGetValue(key, out value) ? value as string ?? string.Empty : string.Empty;
    }

    public static string Serialize(object value)
    {
        var builder = new StringBuilder();
        Write(builder, value);
        return builder.ToString();
    }

    static void Write(StringBuilder builder, object value)
    {
        if (value == null)
            builder.Append("null");
        else if (value is string)
            WriteString(builder, (string)value);
        else if (value is bool)
            builder.Append((bool)value ? "true" : "false");
        else if (value is IDictionary)
        {
            builder.Append('{');
            bool first = true;
            foreach (DictionaryEntry entry in (IDictionary)value)
            {
                if (!first)
                    builder.Append(',');
                first = false;
                WriteString(builder, entry.Key.ToString());
                builder.Append(':');
                Write(builder, entry.Value);
            }
            builder.Append('}');
        }
        else if (value is IEnumerable)
        {
            builder.Append('[');
            bool first = true;
            foreach (object element in (IEnumerable)value)
            {
                if (!first)
                    builder.Append(',');
                first = false;
                Write(builder, element);
            }
            builder.Append(']');
        }
        else if (value is IFormattable)
            builder.Append(((IFormattable)value).ToString(null, CultureInfo.InvariantCulture));
        else
            WriteString(builder, value.ToString());
    }

    static void WriteString(StringBuilder builder, string text)
    {
        builder.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
                case '"': builder.Append("\\\""); break;
                case '\\': builder.Append("\\\\"); break;
                case '\n': builder.Append("\\n"); break;
                case '\r': builder.Append("\\r"); break;
                case '\t': builder.Append("\\t"); break;
                default:
                    if (c < ' ')
                        builder.AppendFormat("\\u{0:x4}", (int)c);
                    else
                        builder.Append(c);
                    break;
            }
        }
        builder.Append('"');
    }

    class Reader
    {
        readonly string m_Text;
        int m_Position;

        public Reader(string text)
        {
            m_Text = text;
        }

        public bool AtEnd { get { return m_Position >= m_Text.Length; } }

        public void SkipSpace()
        {
            while (!AtEnd && char.IsWhiteSpace(m_Text[m_Position]))
                ++m_Position;
        }

        char Next()
        {
            if (AtEnd)
                throw new FormatException("unexpected end");
            return m_Text[m_Position++];
        }

        void Expect(string word)
        {
            foreach (char c in word)
                if (Next() != c)
                    throw new FormatException("unexpected character");
        }

        public object ReadValue()
        {
            SkipSpace();
            if (AtEnd)
                throw new FormatException("no value");
            char c = m_Text[m_Position];
            switch (c)
            {
                case '{': return ReadObject();
                case '[': return ReadArray();
                case '"': return ReadString();
                case 't': Expect("true"); return true;
                case 'f': Expect("false"); return false;
                case 'n': Expect("null"); return null;
                default: return ReadNumber();
            }
        }

        Dictionary<string, object> ReadObject()
        {
            var result = new Dictionary<string, object>();
            Next();
            SkipSpace();
            if (!AtEnd && m_Text[m_Position] == '}')
            {
                Next();
                return result;
            }
            while (true)
            {
                SkipSpace();
                if (AtEnd || m_Text[m_Position] != '"')
                    throw new FormatException("key expected");
                string key = ReadString();
                SkipSpace();
                if (Next() != ':')
                    throw new FormatException("colon expected");
                result[key] = ReadValue();
                SkipSpace();
                char c = Next();
                if (c == '}')
                    return result;
                if (c != ',')
                    throw new FormatException("comma expected");
            }
        }

        List<object> ReadArray()
        {
            var result = new List<object>();
            Next();
            SkipSpace();
            if (!AtEnd && m_Text[m_Position] == ']')
            {
                Next();
                return result;
            }
            while (true)
            {
                result.Add(ReadValue());
                SkipSpace();
                char c = Next();
                if (c == ']')
                    return result;
                if (c != ',')
                    throw new FormatException("comma expected");
            }
        }

        string ReadString()
        {
            Next();
            var builder = new StringBuilder();
            while (true)
            {
                char c = Next();
                if (c == '"')
                    return builder.ToString();
                if (c != '\\')
                {
                    builder.Append(c);
                    continue;
                }
                c = Next();
                switch (c)
                {
                    case 'b': builder.Append('\b'); break;
                    case 'f': builder.Append('\f'); break;
                    case 'n': builder.Append('\n'); break;
                    case 'r': builder.Append('\r'); break;
                    case 't': builder.Append('\t'); break;
                    case 'u':
                        if (m_Position + 4 > m_Text.Length)
                            throw new FormatException("short escape");
                        builder.Append((char)int.Parse(m_Text.Substring(m_Position, 4), NumberStyles.HexNumber));
                        m_Position += 4;
                        break;
                    default: builder.Append(c); break;
                }
            }
        }

        object ReadNumber()
        {
            int start = m_Position;
            while (!AtEnd && "+-0123456789.eE".IndexOf(m_Text[m_Position]) >= 0)
                ++m_Position;
            string number = m_Text.Substring(start, m_Position - start);
            long integral;
            if (long.TryParse(number, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out integral))
                return integral;
            double real;
            if (double.TryParse(number, NumberStyles.Float, CultureInfo.InvariantCulture, out real))
                return real;
            throw new FormatException("number expected");
        }
    }
}
