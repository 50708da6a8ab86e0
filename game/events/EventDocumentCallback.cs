using System;
using System.Collections.Generic;
using OrvexEngine;

// The storage answer for the timed event document: one document is parsed
// into the catalogue; several are ambiguous and none is used.
public class EventDocumentCallback : IBackendCallback<IList<BackendDocument>>
{
    string lastResponse = string.Empty;

    public string LastResponse
    {
        get { return lastResponse; }
    }

    public void OnSuccess(IList<BackendDocument> response)
    {
        lastResponse = response != null ? response.ToString() : string.Empty;
        if (response == null)
        {
            Debug.LogError("Timed events: the storage answer holds no documents");
            return;
        }
        Debug.Log("Timed events: storage answer " + response.Count + " documents");
        if (response.Count >= 2)
        {
            Debug.LogError("Timed events: the storage answer holds " + response.Count + " documents; none is used");
            return;
        }
        foreach (BackendDocument document in response)
        {
            Debug.Log("Timed events: document " + document.id);
            Debug.Log("Timed events: json " + document.json);
            ParseStoredDocument(document.json);
        }
    }

    public void OnException(Exception error)
    {
        lastResponse = error != null ? error.ToString() : string.Empty;
        Debug.Log("Timed events: storage failed: " + lastResponse);
    }

    public void ParseStoredDocument(string json)
    {
        TimedEventCatalog.Instance.ParseDocument(json);
    }
}
