#include "host/screenshots/ScreenshotCapture.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/player/PendingScreenshot.h"
#include "host/screenshots/PngWriter.h"
#include "platform/foundation/DataHome.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Orvex
{
namespace
{
struct Request
{
    std::string path; // empty: none pending
    int superSize = 0;
};
Request g_Request;

struct WriteJob
{
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first
};

Thread& WriterThread()
{
    static Thread* thread = []
    {
        auto* made = new Thread();
        made->SetName("OrvexScreenshotWriter");
        return made;
    }();
    return *thread;
}
bool g_WriterStarted = false;

int WriteScreenshotFile(void* userData)
{
    std::unique_ptr<WriteJob> job(static_cast<WriteJob*>(userData));
    // Stored as 24-bit RGB, as the screen has no transparency.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(job->width) * job->height * 3);
    for (std::size_t p = 0, q = 0; p < job->rgba.size(); p += 4, q += 3)
        std::copy_n(job->rgba.data() + p, 3, rgb.data() + q);
    std::string error;
    if (!WritePng(job->path, job->width, job->height, rgb, &error, PngChannels::kRgb))
        ErrorString("Failed to store screen shot");
    return 0;
}

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height)
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
}

bool CaptureSuperSize(const ScreenshotSource& source, int n, std::vector<std::uint8_t>& image)
{
    const int w = source.width;
    const int h = source.height;
    image.assign(static_cast<std::size_t>(w) * n * h * n * 4, 0);
    std::vector<std::uint8_t> pass;
    if (source.beginPasses)
        source.beginPasses(n);
    bool complete = true;
    for (int i = 0; i < n && complete; ++i)
    {
        for (int j = 0; j < n && complete; ++j)
        {
            if (source.renderPass)
                source.renderPass(i, j, n);
            // A pass that cannot be read would leave holes in the image: the capture fails.
            complete =
                source.read(source.x, source.y, w, h, pass) && pass.size() == static_cast<std::size_t>(w) * h * 4;
            if (complete)
                InterleaveSuperSizePass(pass, w, h, i, j, n, image);
        }
    }
    if (source.endPasses)
        source.endPasses();
    return complete;
}
} // namespace

void RequestScreenshotAtPath(const std::string& path, int superSize)
{
    g_Request = {path, std::clamp(superSize, 0, kMaxSuperSize)};
}

void RequestScreenshot(const std::string& fileName, int superSize)
{
    RequestScreenshotAtPath(AppendPathName(platform::DocumentsFolder().string(), fileName), superSize);
}

bool IsScreenshotRequested()
{
    return !g_Request.path.empty() || !PeekPendingScreenshot().path.empty();
}

void InterleaveSuperSizePass(const std::vector<std::uint8_t>& pass, int width, int height, int row, int column,
                             int factor, std::vector<std::uint8_t>& image)
{
    const std::size_t bigWidth = static_cast<std::size_t>(width) * factor;
    for (int r = 0; r < height; ++r)
    {
        for (int c = 0; c < width; ++c)
        {
            const std::size_t from = (static_cast<std::size_t>(r) * width + c) * 4;
            const std::size_t to = ((static_cast<std::size_t>(r) * factor + row) * bigWidth + c * factor + column) * 4;
            std::copy_n(pass.data() + from, 4, image.data() + to);
        }
    }
}

bool CaptureRequestedScreenshot(const ScreenshotSource& source)
{
    // A script's request made during this frame is the newer one.
    if (PendingScreenshot fromScript = TakePendingScreenshot(); !fromScript.path.empty())
        RequestScreenshotAtPath(fromScript.path, fromScript.superSize);
    const Request request = std::exchange(g_Request, Request{});
    if (request.path.empty())
        return false;
    const int n = request.superSize;
    if (static_cast<long long>(source.width) * std::max(n, 1) > kMaxScreenshotSide ||
        static_cast<long long>(source.height) * std::max(n, 1) > kMaxScreenshotSide)
    {
        ErrorString(("Screen shot of " + std::to_string(source.width) + "x" + std::to_string(source.height) +
                     " times " + std::to_string(n) + " is larger than " + std::to_string(kMaxScreenshotSide) +
                     " pixels a side; it is not taken")
                        .c_str());
        return false;
    }
    std::vector<std::uint8_t> image;
    bool captured = source.width > 0 && source.height > 0 && source.read;
    if (captured && n < 2)
        captured = source.read(source.x, source.y, source.width, source.height, image) &&
                   image.size() == static_cast<std::size_t>(source.width) * source.height * 4;
    else if (captured)
        captured = CaptureSuperSize(source, n, image);
    if (!captured)
    {
        ErrorString("Failed to capture screen shot");
        return false;
    }
    const int width = source.width * std::max(n, 1);
    const int height = source.height * std::max(n, 1);
    FlipRows(image, width, height);
    WaitForScreenshotWriter();
    auto* job = new WriteJob{request.path, width, height, std::move(image)};
    WriterThread().Run(&WriteScreenshotFile, job);
    g_WriterStarted = true;
    return true;
}

void WaitForScreenshotWriter()
{
    if (!g_WriterStarted)
        return;
    WriterThread().WaitForExit(false);
    g_WriterStarted = false;
}

} // namespace Orvex
