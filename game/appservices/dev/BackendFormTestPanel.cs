#if DEVELOPMENT_BUILD
using System.Collections;
using System.Globalization;
using OrvexEngine;

// Posts hand-made forms to the backend's test endpoints. A registration
// answer that reads as a number becomes the id later forms carry.
public class BackendFormTestPanel : MonoBehaviour
{
    public const int TestNumber = 1234567890;
    public const string NumberField = "number";
    public const string TextField = "text";
    public const string IdField = "id";
    public const string TestText = "panel test";
    public static readonly string[] Captions =
    {
        "Number and id", "Text and id", "Number only", "Text only", "Number and text",
    };

    // Scene settings: the test server, by default on this machine.
    public string updateAddress = "http://127.0.0.1:8080/update";
    public string registerAddress = "http://127.0.0.1:8080/register";

    int id = -1;

    public int Id
    {
        get { return id; }
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        for (int button = 0; button < Captions.Length; ++button)
            if (gui.Button(Captions[button]))
                Send(button);
    }

    void Send(int button)
    {
        WebForm form = BuildForm(button);
        if (CarriesId(button))
            StartCoroutine(UpdateRoutine(form, updateAddress));
        else
            StartCoroutine(RegisterRoutine(form, registerAddress));
    }

    static bool CarriesId(int button)
    {
        return button < 2;
    }

    // The form of each button, in on-screen order.
    public WebForm BuildForm(int button)
    {
        var form = new WebForm();
        if (button == 0 || button == 2 || button == 4)
            form.AddField(NumberField, TestNumber);
        if (button == 1 || button == 3 || button == 4)
            form.AddField(TextField, TestText);
        if (CarriesId(button))
            form.AddField(IdField, id);
        return form;
    }

    IEnumerator UpdateRoutine(WebForm form, string address)
    {
        using (var request = new WWW(address, form))
        {
            while (!request.isDone)
                yield return null;
            Debug.Log("Backend form test: " + address + " answered " + Answer(request));
        }
    }

    IEnumerator RegisterRoutine(WebForm form, string address)
    {
        using (var request = new WWW(address, form))
        {
            while (!request.isDone)
                yield return null;
            Debug.Log("Backend form test: " + address + " answered " + Answer(request));
            int answered;
            if (string.IsNullOrEmpty(request.error) &&
                int.TryParse(request.text, NumberStyles.Integer, CultureInfo.InvariantCulture, out answered))
                id = answered;
        }
    }

    static string Answer(WWW request)
    {
        return string.IsNullOrEmpty(request.error) ? request.text : "error " + request.error;
    }
}
#endif
