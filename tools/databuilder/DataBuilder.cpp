#include "tools/databuilder/DataBuilder.h"

#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/network/NetworkView.h"
#include "engine/serialize/persistent/SerializedFile.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/SerializeFlags.h"
#include "tools/databuilder/generators/GeneratedContent.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// A fresh object of the class, for its type tree and default data.
Object* ProduceDefault(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    KeepBuilderScriptManager();
    if (object != nullptr)
        object->Reset();
    return object;
}

// Without a file, references in memory data are (instance ID, 0).
ReferenceCodec InMemoryReferences(BuildIdentities& identities, const std::string& currentFile)
{
    ReferenceCodec codec;
    codec.encode = [&identities, currentFile](const FieldValue& reference, std::int32_t& fileID, std::int32_t& pathID,
                                              std::string&)
    {
        const std::string& file = reference.filePath.empty() ? currentFile : reference.filePath;
        fileID = reference.localID == 0 ? 0 : identities.PlaceholderFor(file, static_cast<int>(reference.localID));
        pathID = 0;
        return true;
    };
    return codec;
}
// The first component of a field path ("m_List[2].name" -> "m_List").
std::string TopFieldName(const std::string& path)
{
    return path.substr(0, path.find_first_of(".["));
}

// Splits the fields into those the tree has now and those it may gain later.
void SplitFieldsByTree(const TypeTree& tree, const FieldList& fields, FieldList& present, FieldList& held)
{
    for (const auto& field : fields)
    {
        const std::string top = TopFieldName(field.first);
        bool found = false;
        for (const TypeTree& child : tree.m_Children)
            found = found || top == child.m_Name.c_str();
        (found ? present : held).push_back(field);
    }
}

// The pseudo-field that fills an object from generated data ("box 1 2 1").
const char* const kGeneratedField = "generated";

bool GenerateContent(Object& object, const FieldValue& generator, const FieldList& fields, std::string& error)
{
    if (generator.kind != FieldValue::Kind::String)
    {
        error = "generated needs a text value";
        return false;
    }
    NamedObject* named = dynamic_cast<NamedObject*>(&object);
    for (const auto& field : fields)
    {
        if (field.first != "m_Name" || field.second.kind != FieldValue::Kind::String || named == nullptr)
        {
            error = "a generated object takes only m_Name, not " + field.first;
            return false;
        }
        named->SetName(field.second.text.c_str());
    }
    return GenerateObjectContent(object, generator.text, error);
}

bool IsScriptAsset(const Object& object)
{
    return object.IsDerivedFrom(kMonoScriptClassID);
}
} // namespace

bool DataBuilder::ApplyFields(Object& object, const FieldList& fields, const std::string& pathName, std::string& error)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    std::vector<std::uint8_t> current;
    WriteObjectToVector(object, current);
    std::vector<std::uint8_t> data;
    // A list's new entries start as fresh entries of their class would.
    const FreshEntrySource freshEntries = [&object](const std::string& listPath, std::vector<std::uint8_t>& entry)
    { return FreshBuilderListEntry(object, listPath, entry); };
    if (!RewriteFields(tree, current, fields, InMemoryReferences(m_Identities, pathName), data, error, freshEntries))
        return false;
    // Read with the layout the data was written in: a script the read binds
    // adds fields the data does not hold yet (the second pass sets them).
    MemoryCacheReader reader(data);
    BinaryReadTransfer transfer;
    transfer.SetStoredTypeTree(&tree);
    transfer.GetCursor().Begin(reader, 0, data.size());
    object.TransferRead(transfer);
    if (transfer.GetCursor().End() > data.size())
    {
        error = "the object read " + std::to_string(transfer.GetCursor().End()) + " of its " +
                std::to_string(data.size()) + " bytes";
        return false;
    }
    return true;
}

DataBuilder::~DataBuilder()
{
    for (Object* object : m_Objects)
        DestroySingleObject(object);
}

bool DataBuilder::Build(const DataDescription& description, std::string& error)
{
    // First every object, so that references may point forward.
    struct Pending
    {
        Object* object;
        const ObjectDescription* described;
        const std::string* pathName;
    };
    std::vector<Pending> pending;
    for (const FileDescription& file : description.files)
    {
        BuiltFile built{file.pathName, std::make_unique<SerializedFileWriter>(file.pathName)};
        for (const ObjectDescription& described : file.objects)
        {
            const int classID = Object::StringToClassID(described.className);
            Object* object = classID == kUndefinedClassID ? nullptr : ProduceDefault(classID);
            if (object == nullptr)
            {
                error = "line " + std::to_string(described.line) + ": no class '" + described.className +
                        "' that can be created";
                return false;
            }
            if (m_Identities.Find(file.pathName, described.localID) != 0 &&
                FindObject(file.pathName, described.localID) != nullptr)
            {
                DestroySingleObject(object);
                error = "line " + std::to_string(described.line) + ": local ID " + std::to_string(described.localID) +
                        " is used twice";
                return false;
            }
            m_Objects.push_back(object);
            m_ObjectsByInstanceID.emplace(object->GetInstanceID(), object);
            m_Identities.Assign(object->GetInstanceID(), file.pathName, described.localID);
            built.writer->AddObject(described.localID, *object);
            pending.push_back(Pending{object, &described, &file.pathName});
        }
        m_Files.push_back(std::move(built));
    }

    // Script assets first: each resolves its class once read, so that a script
    // component naming it binds an instance and gains the script's fields.
    std::stable_partition(pending.begin(), pending.end(),
                          [](const Pending& entry) { return IsScriptAsset(*entry.object); });
    struct Held
    {
        const Pending* entry;
        FieldList fields;
    };
    std::vector<Held> held;
    for (const Pending& entry : pending)
    {
        Object& object = *entry.object;
        const ObjectDescription& described = *entry.described;
        FieldList fields;
        const FieldValue* generator = nullptr;
        for (const auto& field : described.fields)
        {
            if (field.first == kGeneratedField)
                generator = &field.second;
            else
                fields.push_back(field);
        }
        if (generator != nullptr)
        {
            // The field walker does not follow the mesh's stored form, so a
            // generated object is filled directly and takes only its name. A
            // controller's stored form reads back, so its other fields (the
            // clip list) are applied after it is generated, as are a terrain's
            // (its layers, prototypes and references).
            FieldList applied;
            if (object.IsDerivedFrom(kAnimatorControllerClassID) || object.IsDerivedFrom(kTerrainDataClassID))
            {
                FieldList named;
                for (const auto& field : fields)
                    (field.first == "m_Name" ? named : applied).push_back(field);
                fields = std::move(named);
            }
            std::string generateError;
            if (!GenerateContent(object, *generator, fields, generateError) ||
                (!applied.empty() && !ApplyFields(object, applied, *entry.pathName, generateError)))
            {
                error = "object at line " + std::to_string(described.line) + ": " + generateError;
                return false;
            }
            continue;
        }
        TypeTree tree;
        GenerateTypeTree(object, tree);
        FieldList present;
        FieldList later;
        SplitFieldsByTree(tree, fields, present, later);
        // Objects without fields are read back too, so every object is written from read state.
        std::string fieldError;
        if (!ApplyFields(object, present, *entry.pathName, fieldError))
        {
            error = "object at line " + std::to_string(described.line) + ": " + fieldError;
            return false;
        }
        if (IsScriptAsset(object))
        {
            object.ThreadAwake();
            std::string scriptError;
            if (!CheckBuilderScriptAsset(object, scriptError))
            {
                error = "object at line " + std::to_string(described.line) + ": " + scriptError;
                return false;
            }
        }
        if (!later.empty())
            held.push_back(Held{&entry, std::move(later)});
    }
    // Second pass: fields that only exist once a script has bound its instance.
    for (const Held& entry : held)
    {
        std::string fieldError;
        if (!ApplyFields(*entry.entry->object, entry.fields, *entry.entry->pathName, fieldError))
        {
            error = "object at line " + std::to_string(entry.entry->described->line) + ": " + fieldError;
            return false;
        }
    }
    // Each file is a scene whose network views need distinct scene view IDs.
    for (const BuiltFile& file : m_Files)
    {
        std::vector<NetworkView*> views;
        for (const Pending& entry : pending)
            if (*entry.pathName == file.pathName && entry.object->IsDerivedFrom(kNetworkViewClassID))
            {
                auto* view = static_cast<NetworkView*>(entry.object);
                if (view->GetGameObjectPtr() != nullptr && view->GetGameObject().IsActive())
                    views.push_back(view);
            }
        NetworkView::AssignSceneViewIDs(views);
    }
    return true;
}

Object* DataBuilder::FindObject(const std::string& pathName, int localID) const
{
    auto found = m_ObjectsByInstanceID.find(m_Identities.Find(pathName, localID));
    return found != m_ObjectsByInstanceID.end() ? found->second : nullptr;
}

SerializedFileWriter* DataBuilder::FindWriter(const std::string& pathName)
{
    for (BuiltFile& file : m_Files)
    {
        if (file.pathName == pathName)
            return file.writer.get();
    }
    return nullptr;
}

bool DataBuilder::WriteFile(const std::string& pathName, std::vector<std::uint8_t>& bytes, std::string& error)
{
    SerializedFileWriter* writer = FindWriter(pathName);
    if (writer == nullptr)
    {
        error = "no file " + pathName + " in the description";
        return false;
    }
    return writer->Write(m_Identities, bytes, error);
}

bool DataBuilder::WriteAll(const std::string& folder, std::string& error)
{
    for (BuiltFile& file : m_Files)
    {
        if (!file.writer->WriteToFolder(m_Identities, folder, error))
            return false;
    }
    return true;
}

namespace
{
// Script components hold their script's fields after their own. Their layout
// comes from components bound to their scripts: built, with the file's
// script assets, from the native fields already read (the scripts' classes
// need a running script runtime). Each described object gets its fields.
struct ScriptComponentData
{
    std::size_t described = 0; // index in the file description
    std::vector<std::uint8_t> data;
    std::string error; // what reading with the native fields alone said
};

bool DescribeScriptComponents(FileDescription& out, const std::vector<ScriptComponentData>& components,
                              const ReferenceCodec& references, std::string& error)
{
    DataDescription bound;
    bound.files.push_back(FileDescription{out.pathName, {}});
    for (const ObjectDescription& object : out.objects)
        if (object.className == Object::ClassIDToString(kMonoScriptClassID))
            bound.files.back().objects.push_back(object);
    for (const ScriptComponentData& component : components)
        bound.files.back().objects.push_back(out.objects[component.described]);
    DataBuilder builder;
    std::string buildError;
    const bool built = builder.Build(bound, buildError);
    for (const ScriptComponentData& component : components)
    {
        ObjectDescription& described = out.objects[component.described];
        Object* object = built ? builder.FindObject(out.pathName, described.localID) : nullptr;
        TypeTree tree;
        if (object != nullptr)
            GenerateTypeTree(*object, tree);
        FieldList fields;
        std::string fieldError;
        if (object == nullptr || !DescribeFields(tree, component.data, references, fields, fieldError))
        {
            error = "object " + std::to_string(described.localID) + ": " + component.error +
                    " (a script component's fields need its script's class)";
            return false;
        }
        described.fields = std::move(fields);
    }
    return true;
}
} // namespace

bool DescribeSerializedFile(const std::string& path, const std::string& pathName, FileDescription& out,
                            std::string& error)
{
    SerializedFile file;
    if (!file.InitializeReadFromReader(std::make_unique<FileCacherRead>(path, 7168, 2), 0, kTransferReadFromFile))
    {
        error = "cannot read " + path + " as a serialized file";
        return false;
    }
    ReferenceCodec references;
    references.describe = [&file](std::int32_t fileID, std::int32_t pathID)
    {
        if (fileID <= 0 || fileID > static_cast<std::int32_t>(file.GetExternals().size()))
            return FieldValue::Reference({}, fileID == 0 ? pathID : 0);
        return FieldValue::Reference(file.GetExternals()[static_cast<std::size_t>(fileID - 1)].pathName, pathID);
    };
    out.pathName = pathName;
    std::vector<ScriptComponentData> scriptComponents;
    for (const SerializedObjectEntry& entry : file.GetObjects())
    {
        if (entry.destroyed != 0)
            continue;
        ObjectDescription described;
        described.localID = entry.localID;
        described.className = Object::ClassIDToString(entry.classID);
        Object* prototype = ProduceDefault(entry.classID);
        if (prototype == nullptr)
        {
            error = "object " + std::to_string(entry.localID) + ": class " + std::to_string(entry.classID) +
                    " cannot be created";
            return false;
        }
        TypeTree tree;
        GenerateTypeTree(*prototype, tree);
        DestroySingleObject(prototype);
        std::vector<std::uint8_t> data;
        file.ReadObjectBytes(entry.localID, data);
        std::string fieldError;
        if (!DescribeFields(tree, data, references, described.fields, fieldError))
        {
            described.fields.clear();
            std::string leadingError;
            if (entry.classID != kMonoBehaviourClassID ||
                !DescribeLeadingFields(tree, data, references, described.fields, leadingError))
            {
                error = "object " + std::to_string(entry.localID) + ": " + fieldError;
                return false;
            }
            scriptComponents.push_back({out.objects.size(), std::move(data), fieldError});
        }
        out.objects.push_back(std::move(described));
    }
    return scriptComponents.empty() || DescribeScriptComponents(out, scriptComponents, references, error);
}

} // namespace Orvex
