#pragma once

#include "cloud/framework/io/OutputStream.h"

#include <string>

namespace io
{

// Creates or truncates a file; it is closed (and so flushed) when the
// stream goes. Failures throw io::IOException.
class FileOutputStream : public OutputStream
{
public:
    explicit FileOutputStream(const std::string& name);
    ~FileOutputStream() override;

    void write(const void* data, int32_t count) override;
    // The normalised path.
    std::string getName() override;

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

} // namespace io
