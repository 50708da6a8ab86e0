#pragma once

// The on-disk shape of a serialized file, shared by the reader and the data builder.

#include "engine/base/EngineVersion.h"

#include <cstdint>
#include <string>

namespace Orvex
{
constexpr std::uint32_t kSerializedFileHeaderSize = 20;
constexpr std::uint32_t kSerializedFileVersion = 9;
// Versions this reader accepts: 2 to 9.
constexpr std::uint32_t kOldestSerializedFileVersion = 2;
// The build target number this player reads.
constexpr std::int32_t kSerializedFileTargetPlatform = 9;
// Type and class ID stored by old writers for one class, read as its current number.
constexpr std::int32_t kLegacyClassID = 1012;
constexpr std::int32_t kLegacyClassIDReplacement = 1011;

// The 20-byte big-endian header.
struct SerializedFileHeader
{
    std::uint32_t metadataSize = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t version = 0;
    std::uint32_t dataOffset = 0;
    std::uint8_t endianness = 0; // 0 little, 1 big
};

// One row of a file's object table, in memory.
struct SerializedObjectEntry
{
    std::int32_t localID = 0;
    std::uint32_t byteStart = 0; // data offset + stored start; the file's start offset is added on read
    std::uint32_t byteSize = 0;
    std::int32_t typeID = 0;
    std::int16_t classID = 0;
    std::uint16_t destroyed = 0;
};

// Another serialized file referred to by this one; its path name alone identifies it.
struct FileIdentifier
{
    std::string pathName;
    std::int32_t type = 0;
    std::uint8_t guid[16] = {};
};

} // namespace Orvex
