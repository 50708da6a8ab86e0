#pragma once

namespace Orvex
{
// What the object model needs of the persistent manager, which lives in a
// later module and installs itself here. With none installed, objects have
// no file identity and nothing is loaded from disk.

class Object;

// An object's place in a serialized file, relative to the file being read or written.
struct LocalIdentifier
{
    int fileID = 0; // 0: the same file; n >= 1: the n-th external reference
    int pathID = 0; // the object's local ID inside that file
};

class PersistentObjectStore
{
public:
    virtual ~PersistentObjectStore() = default;

    virtual Object* LoadObject(int instanceID) = 0;
    virtual Object* LoadObjectOnLoadingThread(int instanceID) = 0;
    virtual bool IsObjectAvailable(int instanceID) = 0;
    // (0, 0) for an ID without a file identity.
    virtual LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) = 0;
    // 0 for a null reference or an external file that cannot be resolved.
    virtual int LocalIdentifierToInstanceID(const LocalIdentifier& identifier) = 0;
    // Forgets the ID's file identity; markDestroyed also marks it destroyed in its file.
    virtual void ForgetObject(int instanceID, bool markDestroyed) = 0;
};

void SetPersistentObjectStore(PersistentObjectStore* store);
PersistentObjectStore* GetPersistentObjectStore();

LocalIdentifier InstanceIDToLocalIdentifier(int instanceID);
int LocalIdentifierToInstanceID(const LocalIdentifier& identifier);

} // namespace Orvex
