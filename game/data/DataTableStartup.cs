using System;
using System.Collections;
using OrvexEngine;

// The start-up step of a data table: once the stored texts are in, it reads
// the table's documents again and reports success. Before that it logs and
// leaves no response, so the loader counts it as not loaded and the table
// keeps what it had.
public sealed class DataTableStartup : ILoadable
{
    readonly string tableName;
    readonly Action load;
    LoadResponse response;

    public DataTableStartup(string tableName, Action load)
    {
        this.tableName = tableName;
        this.load = load;
    }

    public IEnumerator LoadRoutine()
    {
        // An earlier pass's response must not stand for this one.
        response = default(LoadResponse);
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            Debug.LogError(tableName + ": the stored texts are not loaded yet");
            yield break;
        }
        load();
        SetLoadResponse(true, true, string.Empty);
    }

    public LoadResponse GetLoadResponse()
    {
        return response;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        response = new LoadResponse(done, succeeded, message);
    }
}
