using System.Collections.Generic;

public interface IStorageService
{
    void FindDocumentsByKeyValue(string database, string collection, string key, string value,
                                 IBackendCallback<IList<BackendDocument>> callback);
    void InsertJsonDocument(string database, string collection, string json,
                            IBackendCallback<BackendDocument> callback);
}
