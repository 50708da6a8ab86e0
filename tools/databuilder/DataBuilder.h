#pragma once

// Builds serialized files from a data description, and describes existing
// files in the same form. The classes named must be registered.

#include "tools/databuilder/DataDescription.h"
#include "tools/databuilder/SerializedFileWriter.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex
{
class Object;

class DataBuilder
{
public:
    DataBuilder() = default;
    ~DataBuilder();
    DataBuilder(const DataBuilder&) = delete;
    DataBuilder& operator=(const DataBuilder&) = delete;

    // Creates every described object with its fields set; false with an error text.
    bool Build(const DataDescription& description, std::string& error);
    // The object built for (path name, local ID), or null.
    Object* FindObject(const std::string& pathName, int localID) const;
    SerializedFileWriter* FindWriter(const std::string& pathName);

    bool WriteFile(const std::string& pathName, std::vector<std::uint8_t>& bytes, std::string& error);
    bool WriteAll(const std::string& folder, std::string& error);

private:
    // Rewrites the named fields of the object's current data and reads it back.
    bool ApplyFields(Object& object, const FieldList& fields, const std::string& pathName, std::string& error);

    struct BuiltFile
    {
        std::string pathName;
        std::unique_ptr<SerializedFileWriter> writer;
    };

    std::vector<BuiltFile> m_Files;
    std::vector<Object*> m_Objects;
    std::unordered_map<int, Object*> m_ObjectsByInstanceID;
    BuildIdentities m_Identities;
};

// Reads the serialized file at path and describes it under its path name.
bool DescribeSerializedFile(const std::string& path, const std::string& pathName, FileDescription& out,
                            std::string& error);

} // namespace Orvex
