using System;
using System.Collections.Generic;

// The argument lists of remote calls and events. Tagged form: an int32
// count, then per element a tag byte and the value. Untagged form: the values
// only, nested object arrays written in place. Both messages forms (the byte
// message and the UDP layer's) write the same fields with their own
// primitives. The type tests are exact: a boxed int is never a float, a boxed
// byte never an int.
public static class ValueListCodec
{
    public const byte FloatTag = 0;
    public const byte TextTag = 1;
    public const byte IntTag = 2;
    public const byte ByteTag = 3;
    public const byte BoolTag = 4;

    public static void WriteTaggedValues(BluetoothMessage message, object[] values)
    {
        WriteTagged(message, values);
    }

    public static void WriteTaggedValues(UdpOutgoingMessage message, object[] values)
    {
        WriteTagged(message, values);
    }

    public static object[] ReadTaggedValues(BluetoothMessage message)
    {
        return ReadTagged(message);
    }

    public static object[] ReadTaggedValues(UdpIncomingMessage message)
    {
        return ReadTagged(message);
    }

    public static void WriteUntaggedValues(BluetoothMessage message, object[] values)
    {
        WriteUntagged(message, values);
    }

    public static void WriteUntaggedValues(UdpOutgoingMessage message, object[] values)
    {
        WriteUntagged(message, values);
    }

    // An element of another type (or null) would leave the count counting
    // an element the receiver cannot find, so its tags and values would be
    // read out of step: the whole list is refused before a byte is written.
    static void WriteTagged(IValueWriter message, object[] values)
    {
        values = values ?? new object[0];
        for (int i = 0; i < values.Length; ++i)
            if (TagOf(values[i]) < 0)
                throw new ArgumentException(string.Format("value {0} of a remote list is a {1}; only float, text, int, byte and bool travel",
                                                          i, values[i] == null ? "null" : values[i].GetType().Name));
        message.WriteInt(values.Length);
        foreach (object value in values)
        {
            message.WriteByte((byte)TagOf(value));
            WriteValue(message, value);
        }
    }

    // The count is checked against the bytes left before the list is read:
    // every element takes at least its tag byte.
    static object[] ReadTagged(IValueReader message)
    {
        int count = message.ReadInt();
        if (count > message.Remaining)
            throw new IndexOutOfRangeException("value list count " + count + " beyond the " + message.Remaining + " bytes left");
        var values = new List<object>();
        for (int i = 0; i < count; ++i)
        {
            byte tag = message.ReadByte();
            switch (tag)
            {
            case FloatTag: values.Add(message.ReadFloat()); break;
            case TextTag: values.Add(message.ReadString()); break;
            case IntTag: values.Add(message.ReadInt()); break;
            case ByteTag: values.Add(message.ReadByte()); break;
            case BoolTag: values.Add(message.ReadBool()); break;
            default:
                // The rest of the list cannot be found past a value of unknown size.
                throw new FormatException("value " + i + " of a value list has the unsupported tag " + tag);
            }
        }
        return values.ToArray();
    }

    static void WriteUntagged(IValueWriter message, object[] values)
    {
        if (values == null)
            return;
        foreach (object value in values)
        {
            var nested = value as object[];
            if (nested != null && value.GetType() == typeof(object[]))
                WriteUntagged(message, nested);
            else if (TagOf(value) >= 0)
                WriteValue(message, value);
        }
    }

    // The tag of a supported value, tested in the order float, int, text,
    // byte, bool; -1 for anything else.
    static int TagOf(object value)
    {
        if (value == null)
            return -1;
        Type type = value.GetType();
        if (type == typeof(float))
            return FloatTag;
        if (type == typeof(int))
            return IntTag;
        if (type == typeof(string))
            return TextTag;
        if (type == typeof(byte))
            return ByteTag;
        if (type == typeof(bool))
            return BoolTag;
        return -1;
    }

    static void WriteValue(IValueWriter message, object value)
    {
        switch (TagOf(value))
        {
        case FloatTag: message.WriteFloat((float)value); break;
        case IntTag: message.WriteInt((int)value); break;
        case TextTag: message.WriteString((string)value); break;
        case ByteTag: message.WriteByte((byte)value); break;
        case BoolTag: message.WriteBool((bool)value); break;
        }
    }
}
