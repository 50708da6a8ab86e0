#pragma once

// A capture session's video data output: turns each captured frame into a
// '420v' sample buffer and hands it to its delegate on the main thread
// (through the posted-call queue). Late frames are always discarded: a
// frame that arrives while the one before still waits for the main thread
// is dropped, so at most one frame is ever held.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace pf::internal
{

struct SampleBuffer
{
    unsigned char* data = nullptr; // valid only during the delegate's call
    int dataSize = 0;
    int width = 0;
    int height = 0;
};

class SampleBufferDelegate
{
public:
    virtual void captureOutputDidOutputSampleBuffer(const SampleBuffer& buffer) = 0;

protected:
    ~SampleBufferDelegate() = default;
};

class VideoDataOutput : public std::enable_shared_from_this<VideoDataOutput>
{
public:
    explicit VideoDataOutput(std::weak_ptr<SampleBufferDelegate> delegate) : m_delegate(std::move(delegate)) {}

    // Capture thread: a BGRA frame, rows top to bottom.
    void frameCaptured(const std::uint8_t* bgra, int width, int height, int rowBytes);
    // Removed from its session: frames still on their way are dropped.
    void detach();
    std::uint64_t droppedFrames() const;

private:
    // Main thread.
    void deliverPending();

    std::weak_ptr<SampleBufferDelegate> m_delegate;
    std::vector<std::uint8_t> m_converted; // capture thread only

    mutable std::mutex m_mutex;
    std::vector<std::uint8_t> m_pending;
    int m_width = 0;
    int m_height = 0;
    bool m_hasPending = false;
    bool m_detached = false;
    std::uint64_t m_dropped = 0;

    std::vector<std::uint8_t> m_delivering; // main thread only
};

} // namespace pf::internal
