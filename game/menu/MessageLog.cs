using OrvexEngine;

// An on-screen list of lines stacked in a scrollable area: N adds a numbered
// line, Return adds the pending text.
public class MessageLog : MonoBehaviour
{
    public const string ContainerName = "MessageLines";
    public const string LineNameSeparator = "_";
    public const string LineAddedMessage = "OnLineAdded";
    public const string NumberFormat = "Line {0}";
    const float ContentStep = 0.45f;
    const float ClearedContentLength = 0.9f;

    public GameObject firstLineAnchor;
    public GameObject lineContainer;
    public GameObject lastLine;
    public Object linePrefab;
    public ScrollArea scrollArea;
    public Scrollbar scrollBar;
    public string pendingText = string.Empty;
    public string[] lineParts = new string[2];
    public TextInput textInput;
    public float lineSpacing = 0.45f;
    public int lineCount;

    void Start()
    {
        textInput = GetComponent<TextInput>();
        if (textInput != null)
            textInput.focused = false;
    }

    void Update()
    {
        IPlayerInputSource input = PlayerInput.Source;
        if (input.GetKeyDown(KeyCode.N))
            AddNumberedLine();
        if ((input.GetKeyDown(KeyCode.Return) || input.GetKeyDown(KeyCode.KeypadEnter)) && !string.IsNullOrEmpty(pendingText))
        {
            lineParts = new[] { pendingText, string.Empty };
            AddLine(lineParts);
        }
    }

    public void AddNumberedLine()
    {
        lineParts = new[] { string.Format(System.Globalization.CultureInfo.InvariantCulture, NumberFormat, lineCount), string.Empty };
        AddLine(lineParts);
    }

    public void AddLine(string[] parts)
    {
        if (parts == null || parts.Length == 0 || string.IsNullOrEmpty(parts[0]))
            return;
        var line = (GameObject)Instantiate(linePrefab, Vector3.zero, Quaternion.identity);
        TextLabel label = line.GetComponent<TextLabel>();
        if (label != null)
            label.Text = parts[0];
        ToolkitSprite sprite = line.GetComponent<ToolkitSprite>();
        if (sprite != null && parts.Length > 1 && !string.IsNullOrEmpty(parts[1]))
            sprite.SetSprite(parts[1]);
        GameObject container = GameObject.Find(ContainerName);
        if (container != null)
            line.transform.parent = container.transform;
        int previous = lineCount;
        line.name = previous + LineNameSeparator + line.name;
        ++lineCount;
        if (previous < 1 || lastLine == null)
            line.transform.localPosition = firstLineAnchor != null ? firstLineAnchor.transform.localPosition : Vector3.zero;
        else
            line.transform.localPosition = lastLine.transform.localPosition + new Vector3(0f, lineSpacing, 0f);
        lastLine = line;
        if (lineCount > 2)
        {
            if (scrollArea != null)
                scrollArea.contentLength += ContentStep;
            if (scrollBar != null)
                scrollBar.value = 1f;
        }
        line.SendMessage(LineAddedMessage, null, SendMessageOptions.DontRequireReceiver);
        pendingText = string.Empty;
        lineParts = new[] { string.Empty, string.Empty };
    }

    public void ClearLines()
    {
        Debug.Log("Message log cleared");
        lineCount = 0;
        lastLine = null;
        if (scrollArea != null)
            scrollArea.contentLength = ClearedContentLength;
        if (scrollBar != null)
            scrollBar.value = 0f;
        if (lineContainer == null)
            return;
        Transform container = lineContainer.transform;
        for (int i = container.childCount - 1; i >= 0; --i)
            Destroy(container.GetChild(i).gameObject);
    }
}
