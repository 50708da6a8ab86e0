namespace OrvexEngine
{
    // Stored and handed to the device; Append and Counter buffers can have their count copied.
    public enum ComputeBufferType
    {
        Default = 0,
        Raw = 1,
        Append = 2,
        Counter = 4,
        DrawIndirect = 256
    }
}
