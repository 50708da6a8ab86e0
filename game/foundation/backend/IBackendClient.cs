using System;
using System.Collections.Generic;

// The client of the hosted backend-as-a-service, as far as the game uses it:
// a service API object made from the application key and the secret key,
// which hands out the score, storage and time services. Every operation
// answers later through its callback object.
public interface IBackendClient
{
    IScoreService BuildScoreService();
    IStorageService BuildStorageService();
    ITimeService BuildTimeService();
    // The user whose records the client stores.
    void SetCurrentUser(string userId);
    void SetDatabaseName(string name);
}
