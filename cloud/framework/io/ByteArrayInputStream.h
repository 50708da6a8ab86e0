#pragma once

#include "cloud/framework/io/InputStream.h"

#include <string>
#include <vector>

namespace io
{

// An input stream over bytes held in memory. Never throws.
class ByteArrayInputStream : public InputStream
{
public:
    // Reads `source` to its end; the name is the source's.
    explicit ByteArrayInputStream(InputStream& source);
    explicit ByteArrayInputStream(std::vector<char> bytes, std::string name = std::string());
    ByteArrayInputStream(const ByteArrayInputStream&) = delete;
    ByteArrayInputStream& operator=(const ByteArrayInputStream&) = delete;

    int32_t read(void* buffer, int32_t count) override;
    int32_t skip(int32_t count) override;
    // Clamps to the bytes; always true.
    bool seek(int32_t offset, int32_t whence) override;
    int32_t available() override;
    // The name, or "ByteArrayInputStream" when it is empty.
    std::string getName() override;

private:
    std::vector<char> m_bytes;
    std::string m_name;
    int32_t m_position = 0;
};

} // namespace io
