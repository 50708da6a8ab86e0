using System;
using System.Runtime.InteropServices;

// The player's exports.
public sealed class BluetoothNative : IBluetoothNative
{
    [DllImport("__Internal")] static extern void _StartBTWithPeerPicker(string sessionIdentifier);
    [DllImport("__Internal")] static extern void _SetBTPeerChooserTexts(string title, string nearby, string cancel, string gone, string ok);
    [DllImport("__Internal")] static extern void _StopBT();
    [DllImport("__Internal")] static extern void _SendBTDataReliable(byte[] bytes, int length);
    [DllImport("__Internal")] static extern void _SendBTDataUnreliable(byte[] bytes, int length);
    [DllImport("__Internal")] static extern void _SendTransformState(byte[] bytes, int length);
    [DllImport("__Internal")] static extern IntPtr _GetPeerID();
    [DllImport("__Internal")] static extern int _GetMessage(out IntPtr bytes);

    public void StartWithPeerPicker(string sessionIdentifier) { _StartBTWithPeerPicker(sessionIdentifier); }
    public void SetChooserTexts(string title, string nearby, string cancel, string gone, string ok)
    {
        _SetBTPeerChooserTexts(title, nearby, cancel, gone, ok);
    }
    public void Stop() { _StopBT(); }

    public void Send(byte[] bytes, int mode)
    {
        if (mode == ByteTransportCore.Reliable)
            _SendBTDataReliable(bytes, bytes.Length);
        else if (mode == ByteTransportCore.Unreliable)
            _SendBTDataUnreliable(bytes, bytes.Length);
    }

    public byte[] NextMessage()
    {
        IntPtr buffer = IntPtr.Zero;
        int length = _GetMessage(out buffer);
        return ByteTransportBehaviour.TakeNativeBlock(buffer, length);
    }
}
