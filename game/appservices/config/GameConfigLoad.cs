using System.Collections;
using System.Globalization;
using System.IO;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The table's load step and its JSON reading. The document is a JSON object
// kept in the preferences text store; its ConfigMember holds an array of
// {"key": ..., "value": ...} elements.
public sealed partial class GameConfig
{
    public const string DocumentPrefKey = "game_config";
    public const string ConfigMember = "config";
    public const string KeyMember = "key";
    public const string ValueMember = "value";
    const string NotReadyError = "GameConfig: the text store is not loaded yet; the configuration is not read";
    const string MissingDocumentError = "GameConfig: no configuration document in the preferences";
    const string InvalidDocumentError = "GameConfig: the configuration document is not valid JSON: ";

    public LoadResponse GetLoadResponse()
    {
        return response;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        response = new LoadResponse(done, succeeded, message);
    }

    // One resumption. Without the text store's step done the response is left
    // as it was; otherwise the step reports done, with or without a document.
    public IEnumerator LoadRoutine()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            Debug.LogError(NotReadyError);
            yield break;
        }
        LoadDocument(GameUtility.GetPrefString(DocumentPrefKey));
        FoundationServices.Config = this;
        SetLoadResponse(true, true, string.Empty);
    }

    // The document the store holds, read without the loader's step (a level
    // run on its own has none); false, and nothing read, when it holds none.
    public static bool ReadStoredDocument()
    {
        string document = GameUtility.GetPrefString(DocumentPrefKey);
        if (string.IsNullOrEmpty(document))
            return false;
        LoadDocument(document);
        return true;
    }

    // A document that is not JSON is taken for a missing one: one error, the
    // table keeps what it held.
    static void LoadDocument(string document)
    {
        if (document == null || document.Trim().Length == 0)
        {
            Debug.LogError(MissingDocumentError);
            return;
        }
        JToken root;
        string error;
        if (!TryParseJson(document, out root, out error))
        {
            Debug.LogError(InvalidDocumentError + error);
            return;
        }
        if (root.Type == JTokenType.Object)
            Load(root[ConfigMember]);
    }

    static bool TryParseJson(string text, out JToken token)
    {
        string error;
        return TryParseJson(text, out token, out error);
    }

    // Texts stay as written: no date conversion, decimals kept exact.
    static bool TryParseJson(string text, out JToken token, out string error)
    {
        token = null;
        error = null;
        try
        {
            using (var reader = new JsonTextReader(new StringReader(text)))
            {
                reader.DateParseHandling = DateParseHandling.None;
                reader.FloatParseHandling = FloatParseHandling.Decimal;
                token = JToken.ReadFrom(reader);
                if (reader.Read())
                    throw new JsonReaderException("text after the end of the document");
            }
            return true;
        }
        catch (JsonException exception)
        {
            error = exception.Message;
            token = null;
            return false;
        }
    }

    // The member's text; empty when the element has no such member.
    static string MemberText(JToken element, string name)
    {
        var obj = element as JObject;
        JToken member = obj != null ? obj[name] : null;
        return member != null ? TokenText(member) : string.Empty;
    }

    static string TokenText(JToken token)
    {
        var value = token as JValue;
        if (value == null)
            return token.ToString(Formatting.None);
        if (value.Value == null)
            return string.Empty;
        if (value.Type == JTokenType.Boolean)
            return (bool)value.Value ? "true" : "false";
        return System.Convert.ToString(value.Value, CultureInfo.InvariantCulture);
    }
}
