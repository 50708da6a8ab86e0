using System;
using System.Globalization;
using OrvexEngine;

// A developer panel over the multiplayer byte message: write a string, a
// float or an integer, read them back, list the bytes. Texts that do not
// parse leave the stored number as it was. Development builds only.
public class MessageTestPanel : MonoBehaviour
{
    public BluetoothMessage message = new BluetoothMessage();
    public string textValue = string.Empty;
    public float floatValue;
    public int intValue;

    public void OnGUI()
    {
        if (Debug.isDebugBuild)
            Draw(DevGui.Current);
    }

    const int Rows = 6;
    const int Columns = 3;

    static Rect Row(int row, int column)
    {
        return new Rect(10 + column * 160, 10 + row * 40, 150, 30);
    }

    // The box behind the grid takes the taps between its controls, which
    // would otherwise reach the menu beneath.
    static Rect Backdrop()
    {
        Rect last = Row(Rows - 1, Columns - 1);
        return new Rect(5, 5, last.xMax, last.yMax);
    }

    public void Draw(IDevGui gui)
    {
        gui.Box(Backdrop(), string.Empty);
        if (gui.Button(Row(0, 0), "New message"))
            message = new BluetoothMessage();
        if (gui.Button(Row(1, 0), "Log bytes"))
        {
            byte[] bytes = message.Data;
            for (int i = 0; i < bytes.Length; ++i)
                Debug.Log(i + ": " + bytes[i]);
        }
        gui.Label(Row(2, 0), "String");
        textValue = gui.TextField(Row(2, 1), textValue) ?? string.Empty;
        if (gui.Button(Row(2, 2), "Write string"))
            message.WriteString(textValue);
        gui.Label(Row(3, 0), "Float");
        float parsedFloat;
        if (float.TryParse(gui.TextField(Row(3, 1), floatValue.ToString(CultureInfo.InvariantCulture)),
                           NumberStyles.Float, CultureInfo.InvariantCulture, out parsedFloat))
            floatValue = parsedFloat;
        if (gui.Button(Row(3, 2), "Write float"))
            message.WriteFloat(floatValue);
        gui.Label(Row(4, 0), "Integer");
        int parsedInt;
        if (int.TryParse(gui.TextField(Row(4, 1), intValue.ToString(CultureInfo.InvariantCulture)),
                         NumberStyles.Integer, CultureInfo.InvariantCulture, out parsedInt))
            intValue = parsedInt;
        if (gui.Button(Row(4, 2), "Write integer"))
            message.WriteInt(intValue);
        if (gui.Button(Row(5, 0), "Read string"))
            Read("string", () => message.ReadString());
        if (gui.Button(Row(5, 1), "Read integer"))
            Read("integer", () => message.ReadInt().ToString(CultureInfo.InvariantCulture));
        if (gui.Button(Row(5, 2), "Read float"))
            Read("float", () => message.ReadFloat().ToString(CultureInfo.InvariantCulture));
    }

    // A read past the end is logged, not thrown out of the GUI pass.
    static void Read(string kind, Func<string> read)
    {
        try
        {
            Debug.Log("Read " + kind + " " + read());
        }
        catch (IndexOutOfRangeException)
        {
            Debug.LogWarning("Read " + kind + ": the message has nothing more to read");
        }
    }
}
