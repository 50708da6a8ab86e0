#pragma once

// Reads and rewrites an object's binary data field by field, guided by the
// type tree of its class: the data builder sets fields from a description
// this way, and the dump lists them.

#include "engine/transfer/TypeTree.h"
#include "tools/databuilder/FieldValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
// How references appear in the binary data being walked.
struct ReferenceCodec
{
    // (file ID, path ID) as stored -> the description's reference.
    std::function<FieldValue(std::int32_t fileID, std::int32_t pathID)> describe;
    // The description's reference -> (file ID, path ID) to store.
    std::function<bool(const FieldValue& reference, std::int32_t& fileID, std::int32_t& pathID, std::string& error)>
        encode;
};

// Field paths are dotted type-tree names ("m_Settings.speed"); an element of an
// array of structures is "m_List[2].name".
using FieldList = std::vector<std::pair<std::string, FieldValue>>;

// The data of a new entry of the list at listPath (its field names, without
// indices: "m_Rows.cells"), as a fresh entry of its class holds it; false
// when the class gives none, and the entry starts from zeros.
using FreshEntrySource = std::function<bool(const std::string& listPath, std::vector<std::uint8_t>& entry)>;

// Copies data to out, replacing the fields named in overrides. An array of
// structures given as [] starts empty and grows to the highest index named;
// its new entries start from freshEntries' data.
bool RewriteFields(const TypeTree& root, const std::vector<std::uint8_t>& data, const FieldList& overrides,
                   const ReferenceCodec& references, std::vector<std::uint8_t>& out, std::string& error,
                   const FreshEntrySource& freshEntries = {});

// Lists every field of data in the form RewriteFields accepts.
bool DescribeFields(const TypeTree& root, const std::vector<std::uint8_t>& data, const ReferenceCodec& references,
                    FieldList& out, std::string& error);
// Lists the tree's fields of data that may go on after them (a script
// component's native fields, before its script's).
bool DescribeLeadingFields(const TypeTree& root, const std::vector<std::uint8_t>& data,
                           const ReferenceCodec& references, FieldList& out, std::string& error);

} // namespace Orvex
