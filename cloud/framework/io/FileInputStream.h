#pragma once

#include "cloud/framework/io/InputStream.h"

#include <string>

namespace io
{

// Reads a file, opened by the constructor and closed when the stream goes.
// Failures throw io::IOException.
class FileInputStream : public InputStream
{
public:
    explicit FileInputStream(const std::string& name);
    ~FileInputStream() override;

    int32_t read(void* buffer, int32_t count) override;
    int32_t skip(int32_t count) override;
    // Never throws; false when the position cannot be set.
    bool seek(int32_t offset, int32_t whence) override;
    int32_t available() override;
    // The normalised path.
    std::string getName() override;

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

} // namespace io
