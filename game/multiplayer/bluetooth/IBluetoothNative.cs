using System.Runtime.InteropServices;

// The Bluetooth plug-in's functions, behind an interface so that tests put a
// peer of their own in place of the player's exports (Bluetooth.Native).
public interface IBluetoothNative
{
    void StartWithPeerPicker(string sessionIdentifier);
    // The chooser's words, in the game's language, for the pickers to come.
    void SetChooserTexts(string title, string nearby, string cancel, string gone, string ok);
    void Stop();
    // mode 0 reliable, 1 unreliable.
    void Send(byte[] bytes, int mode);
    // The oldest received block, or null when none waits; the native copy is
    // released here.
    byte[] NextMessage();
}
