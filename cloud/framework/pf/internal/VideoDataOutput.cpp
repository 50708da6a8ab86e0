/*
 * Passes frames from the capture thread to the main thread through three buffers that trade places
 * by swap: the capture thread converts into its own, swaps it into the pending slot and posts a
 * call, and that call swaps the pending frame out for the delegate. The mutex guards the pending
 * slot, its size and the flags, but is not held during the conversion or the delegate's call, so
 * neither thread holds up the other for long.
 */
#include "cloud/framework/pf/internal/VideoDataOutput.h"

#include "cloud/framework/lang/Event.h"
#include "platform/camera/FrameFormats.h"

#include <functional>

namespace pf::internal
{

void VideoDataOutput::frameCaptured(const std::uint8_t* bgra, int width, int height, int rowBytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_detached)
            return;
        if (m_hasPending)
        {
            // If frame A is pending when B and C arrive, both are dropped and the count grows by
            // 2; A is still delivered. Frames refused after detach are not counted.
            ++m_dropped;
            return;
        }
    }
    // Converted outside the lock; only this thread makes pending frames.
    m_converted.resize(platform::camera::YCbCr420BiPlanarSize(width, height));
    platform::camera::ConvertBGRAToYCbCr420BiPlanar(bgra, width, height, rowBytes, m_converted.data());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // detach may have run during the conversion, so the flag is checked again.
        if (m_detached)
            return;
        m_pending.swap(m_converted);
        m_width = width;
        m_height = height;
        m_hasPending = true;
    }
    // Weak, so a queued call does not keep the output alive.
    const std::weak_ptr<VideoDataOutput> self = weak_from_this();
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [self]
                                                {
                                                    if (const auto output = self.lock())
                                                        output->deliverPending();
                                                }));
}

void VideoDataOutput::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_detached = true;
    m_hasPending = false;
}

std::uint64_t VideoDataOutput::droppedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

void VideoDataOutput::deliverPending()
{
    SampleBuffer buffer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_hasPending || m_detached)
            return;
        m_delivering.swap(m_pending);
        m_hasPending = false;
        buffer.width = m_width;
        buffer.height = m_height;
    }
    buffer.data = m_delivering.data();
    buffer.dataSize = static_cast<int>(m_delivering.size());
    if (const auto delegate = m_delegate.lock())
        delegate->captureOutputDidOutputSampleBuffer(buffer);
}

} // namespace pf::internal
