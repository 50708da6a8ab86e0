#pragma once

// The analytics event log on the wire and on disk. An EventLog (events
// gathered under one access token) is sent to the collector as its protobuf
// encoding in one gzip member; the file "tmv_analog.pb" in the application
// data folder holds the same compressed encoding of the StoredLogs not yet
// delivered, encrypted at rest.
//
// Encrypted file form: the four bytes "TMVA", then AES-256-CBC (PKCS #7) of
// 16 random bytes followed by the compressed content. The magic keeps it
// from ever being taken for plain content, which starts with the gzip magic
// 1F 8B and is still read as it is. The key is a setting: by default a
// built-in 32-byte key, replaced with setStoreKey. The file is always
// rewritten whole, aside and then renamed, so a crash leaves the old or the
// new file. A file that cannot be decrypted or decoded is dropped with one
// ERROR line.

#include "cloud/core/analytics/AnalyticsEvents.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tmv::analytics
{

extern const char STORED_FILE_NAME[]; // "tmv_analog.pb"

// Gzip (level 9, 64 KiB buffer) of the protobuf encoding; required fields
// are not checked.
std::string serializeCompressed(const google::protobuf::MessageLite& message);
// Replaces `out` with the decoded message; false for bytes that are not a
// whole, undamaged gzip member of a message. Missing required fields pass.
bool parseCompressed(const std::string& bytes, google::protobuf::MessageLite& out);

// Event time text: local time with milliseconds and numeric UTC offset,
// "2014-03-05T14:07:09.045+0200"; "" when it cannot be formatted.
std::string formatTimestamp(int64_t epochMillis);

// Drops whole logs from the front, then the oldest events of the first log
// left, while the rest stays above ratio times the encoded size.
void trimLogs(StoredLogs& logs, float ratio);

// Reads the stored file into `logs` (empty on entry). A missing or unreadable
// file logs a WARNING; a damaged one logs an ERROR and gives no logs.
void loadStoredLogs(StoredLogs& logs);
// Trims `logs` in place when its compressed encoding exceeds maxBytes, then
// replaces the file. Throws io::IOException when the file cannot be written;
// the previous file then stays.
void storeLogs(StoredLogs& logs, uint32_t maxBytes);
// Replaces the file's content with the bytes, encrypted.
void writeStoredFile(const std::string& compressed);
// Leaves an empty file.
void clearStoredFile();

// The store's encryption key: 32 bytes (throws lang::Exception otherwise).
// Files stay readable only with the key that wrote them.
void setStoreKey(const std::vector<uint8_t>& key);
void resetStoreKey();
std::string encryptStored(const std::string& plain);
// False when the bytes are not an encrypted file this key can open.
bool decryptStored(const std::string& stored, std::string& plain);

} // namespace tmv::analytics
