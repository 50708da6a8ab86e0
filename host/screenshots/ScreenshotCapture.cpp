/*
 * Collects screenshot requests, takes them all from one frame and writes the files on a separate
 * thread. CaptureRequestedScreenshot merges the script's pending requests into the queue, captures
 * each distinct size factor once, and hands the pictures to the writer as one heap-allocated job.
 * A factor of 2 or more is built from factor x factor passes whose pixels are interleaved into one
 * larger image. The queue and the writer flag have no lock, so the functions that touch them must
 * be called from one thread.
 */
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
    std::string path;
    // Between 0 and kMaxSuperSize after clamping; 0 and 1 both mean the frame as it is.
    int superSize = 0;
};
// In the order asked; one path at most once.
std::vector<Request> g_Requests;

struct Picture
{
    // Never below 1, so requests for 0 and 1 share one picture.
    int factor = 1;
    std::vector<std::string> paths; // every file of this factor
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first
};
struct WriteJob
{
    std::vector<Picture> pictures;
};

// Created on first use and never deleted, so no destructor runs for it at program exit.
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
// True from starting a job until it has been waited for, even if the thread finished earlier. The
// writer itself never touches it.
bool g_WriterStarted = false;

int WriteScreenshotFiles(void* userData)
{
    // Takes over the job released by the capturing thread, so it is freed here on return.
    std::unique_ptr<WriteJob> job(static_cast<WriteJob*>(userData));
    for (const Picture& picture : job->pictures)
    {
        // Stored as 24-bit RGB, as the screen has no transparency.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
        // Drops each fourth byte: pixel 2 moves from bytes 8-10 to bytes 6-8.
        for (std::size_t p = 0, q = 0; p < picture.rgba.size(); p += 4, q += 3)
            std::copy_n(picture.rgba.data() + p, 3, rgb.data() + q);
        for (const std::string& path : picture.paths)
        {
            std::string error;
            // A file that fails is logged and the remaining paths are still tried; the caller of
            // the capture does not learn of it.
            if (!WritePng(path, picture.width, picture.height, rgb, &error, PngChannels::kRgb))
                ErrorString("Failed to store screen shot");
        }
    }
    return 0;
}

// Swaps rows from both ends towards the middle: with height 5, rows 0 and 4 and rows 1 and 3
// change places while row 2 stays. It turns the order delivered by the source into the top-first
// order that WritePng expects.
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
    // Room for all n x n passes: 640 x 360 at factor 2 makes 1280 x 720 pixels, or 3,686,400
    // bytes.
    image.assign(static_cast<std::size_t>(w) * n * h * n * 4, 0);
    std::vector<std::uint8_t> pass;
    if (source.beginPasses)
        source.beginPasses(n);
    bool complete = true;
    // Both loops stop at the first failed pass, where i is the row and j the column of the pass
    // within each n x n block.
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
    // Runs after a failed pass too, so that beginPasses is matched by an end.
    if (source.endPasses)
        source.endPasses();
    return complete;
}

// The frame at factor n (0 or 1: as it is) into picture, top row first;
// false, with the reason reported, when it cannot be taken.
bool CaptureFrame(const ScreenshotSource& source, int n, Picture& picture)
{
    // Checked before anything is allocated, and in 64 bits so that the product cannot overflow an
    // int.
    if (static_cast<long long>(source.width) * std::max(n, 1) > kMaxScreenshotSide ||
        static_cast<long long>(source.height) * std::max(n, 1) > kMaxScreenshotSide)
    {
        ErrorString(("Screen shot of " + std::to_string(source.width) + "x" + std::to_string(source.height) +
                     " times " + std::to_string(n) + " is larger than " + std::to_string(kMaxScreenshotSide) +
                     " pixels a side; it is not taken")
                        .c_str());
        return false;
    }
    std::vector<std::uint8_t>& image = picture.rgba;
    bool captured = source.width > 0 && source.height > 0 && source.read;
    // The size is checked as well as the result, because the flip and the writer index the buffer
    // by width and height.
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
    // The flip needs the enlarged dimensions, so it comes after all passes are interleaved.
    picture.width = source.width * std::max(n, 1);
    picture.height = source.height * std::max(n, 1);
    FlipRows(image, picture.width, picture.height);
    return true;
}
} // namespace

void RequestScreenshotAtPath(const std::string& path, int superSize)
{
    if (path.empty())
        return;
    // Out-of-range factors are adjusted, not refused: -3 becomes 0.
    const int factor = std::clamp(superSize, 0, kMaxSuperSize);
    const auto same = std::find_if(g_Requests.begin(), g_Requests.end(),
                                   [&path](const Request& request) { return request.path == path; });
    if (same != g_Requests.end())
        same->superSize = factor; // one file holds one picture: the newer factor
    else
        g_Requests.push_back({path, factor});
}

void RequestScreenshot(const std::string& fileName, int superSize)
{
    RequestScreenshotAtPath(AppendPathName(platform::DocumentsFolder().string(), fileName), superSize);
}

bool IsScreenshotRequested()
{
    // Script requests wait in a separate place until a capture takes them, so both are looked at;
    // peeking leaves them there.
    return !g_Requests.empty() || !PeekPendingScreenshot().path.empty();
}

// Spreads one pass over the large image, each pixel going to offset (row, column) of its own
// block. With width 2, factor 2, row 1 and column 0, the pixel at r 0, c 1 goes to row 1, column 2
// of the 4-wide image, byte 24. Both offsets must be below factor; together the passes then fill
// each pixel once.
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

// True only when there were requests and each of their factors was captured; false also covers an
// empty queue. Files may still be unwritten on return.
bool CaptureRequestedScreenshot(const ScreenshotSource& source)
{
    for (const PendingScreenshot& fromScript : TakePendingScreenshots())
        RequestScreenshotAtPath(fromScript.path, fromScript.superSize);
    // Emptying the queue first means a failed request is not retried on the next frame, and one
    // added by a source callback waits for the next capture.
    std::vector<Request> requests = std::exchange(g_Requests, {});
    if (requests.empty())
        return false;
    // The plain ones first: super-size passes render the frame again, and
    // the last pass is what stays in the resolved buffer.
    std::stable_partition(requests.begin(), requests.end(), [](const Request& r) { return r.superSize < 2; });
    // Every request is of this frame: each factor is captured once and
    // written to all of its files.
    auto job = std::make_unique<WriteJob>();
    std::vector<int> failedFactors; // reported once each
    bool allCaptured = true;
    for (const Request& request : requests)
    {
        const int n = std::max(request.superSize, 1);
        const auto taken = std::find_if(job->pictures.begin(), job->pictures.end(),
                                        [n](const Picture& picture) { return picture.factor == n; });
        if (taken != job->pictures.end())
        {
            taken->paths.push_back(request.path);
            continue;
        }
        Picture picture;
        picture.factor = n;
        // A factor that failed is not rendered again for further paths, but those paths still
        // count as failed.
        if (std::find(failedFactors.begin(), failedFactors.end(), n) != failedFactors.end() ||
            !CaptureFrame(source, request.superSize, picture))
        {
            allCaptured = false;
            failedFactors.push_back(n);
            continue;
        }
        picture.paths.push_back(request.path);
        job->pictures.push_back(std::move(picture));
    }
    if (job->pictures.empty())
        return false;
    // There is one writer thread, so the previous job must end before Run is called again; a
    // capture soon after another may block here.
    WaitForScreenshotWriter();
    // Ownership passes to WriteScreenshotFiles, and job must not be used after this.
    WriterThread().Run(&WriteScreenshotFiles, job.release());
    g_WriterStarted = true;
    return allCaptured;
}

// Call this before relying on the files being written; it returns at once when no job was started
// since the last wait.
void WaitForScreenshotWriter()
{
    if (!g_WriterStarted)
        return;
    WriterThread().WaitForExit(false);
    g_WriterStarted = false;
}

} // namespace Orvex
