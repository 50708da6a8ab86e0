using System;
using OrvexEngine;

// Runs the reads of one received message: a read past its end (or a count
// it cannot hold) drops the message with one warning naming its type. Only
// the reads run here, so what a handler passes on afterwards fails as itself.
public static class MessageReads
{
    public static bool Try(byte type, Action reads)
    {
        try
        {
            reads();
            return true;
        }
        catch (IndexOutOfRangeException failure)
        {
            Debug.LogWarning("Malformed " + NetMessageType.Name(type) + " message dropped: " + failure.Message);
            return false;
        }
        catch (FormatException failure)
        {
            Debug.LogWarning("Malformed " + NetMessageType.Name(type) + " message dropped: " + failure.Message);
            return false;
        }
    }
}
