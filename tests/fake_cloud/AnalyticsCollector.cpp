#include "tests/fake_cloud/AnalyticsCollector.h"

#include "tests/fake_cloud/FakeAnalytics.pb.h"

#include <zlib.h>

#include <stdexcept>

namespace fakecloud
{

std::string gunzip(const std::string& bytes)
{
    if (bytes.size() < 18 || static_cast<unsigned char>(bytes[0]) != 0x1F ||
        static_cast<unsigned char>(bytes[1]) != 0x8B)
        throw std::runtime_error("not a gzip member");
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer, nothing else.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("inflateInit2 failed");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        throw std::runtime_error("damaged gzip member");
    return out;
}

namespace
{

CollectedLog readBatch(const std::string& content)
{
    wire::Batch batch;
    if (!batch.ParseFromString(content))
        throw std::runtime_error("not an event log");
    CollectedLog log;
    log.accessToken = batch.token();
    for (const wire::LoggedEvent& entry : batch.entries())
    {
        CollectedEvent event;
        event.name = entry.event_name();
        event.timestamp = entry.when();
        for (const wire::KeyValue& value : entry.values())
            event.parameters.emplace_back(value.name(), value.text());
        log.events.push_back(event);
    }
    return log;
}

} // namespace

CollectedLog decodeEventLog(const std::string& compressed)
{
    return readBatch(gunzip(compressed));
}

CollectedLog decodeEventLog(const ReceivedRequest& request)
{
    if (request.header("Content-Encoding") != "gzip")
        throw std::runtime_error("request body not gzip-encoded");
    return readBatch(request.body);
}

} // namespace fakecloud
