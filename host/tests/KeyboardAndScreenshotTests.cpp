// The on-screen keyboard's text, done and cancel states; screenshot
// super-size interleaving and failures; launch image names; scripted input.

#include "engine/gfx/TextureFormatCodes.h"
#include "engine/player/PendingScreenshot.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureSettings.h"
#include "host/display/DisplaySurface.h"
#include "host/display/SurfaceImagePainter.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/keyboard/ScreenKeyboard.h"
#include "host/screenshots/PngWriter.h"
#include "host/screenshots/ScreenshotCapture.h"
#include "host/screenshots/SuperSizePasses.h"
#include "host/splash/ActivityIndicator.h"
#include "host/splash/SplashScreen.h"
#include "host/tests/HeadlessDrawable.h"
#include "platform/uikit/InputScript.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

namespace Orvex
{
namespace
{
using platform::uikit::TextInputEvent;

// The tests share the one delegate that KeyboardDelegate::Instance() hands out. Each test gets a
// new 320 x 480 view and ends by destroying the delegate, so text, frames and flags don't pass
// from one test to the next.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The delegate is given the address of m_View. TearDown runs before the fixture's members
        // are destroyed, so the delegate is gone before the view is.
        KeyboardDelegate::Instance().SetMainView(&m_View);
        // Starts from a known setting, as HiddenInputDependsOnTheKeyboardType turns it on.
        KeyboardSetInputHidden(false);
    }
    void TearDown() override { KeyboardDelegate::Destroy(); }
    // Fills in only the kind and the text. The event's rectangle keeps its defaults, so tests that
    // need a particular keyboard frame build the event themselves.
    static void Input(TextInputEvent::Kind kind, const char* text = "")
    {
        KeyboardDelegate::Instance().HandleTextInput({kind, text});
    }
    TouchView m_View{320, 480};
};

TEST_F(KeyboardTest, TypedTextIsReportedAndDoneEndsTheKeyboard)
{
    ScreenKeyboard keyboard("ab", {});
    EXPECT_TRUE(keyboard.IsActive());
    EXPECT_FALSE(keyboard.IsDone());
    // "c" followed by a two-byte UTF-8 character: "ab" grows to five bytes, and one backspace must
    // bring it to "abc". Removing a single byte would leave a stray \xC3 at the end.
    Input(TextInputEvent::kText, "c\xC3\xA9");
    Input(TextInputEvent::kBackspace); // removes the whole two-byte character
    EXPECT_EQ(keyboard.GetText(), "abc");
    // Return ends the keyboard as done but not cancelled, and the typed text stays readable
    // afterwards.
    Input(TextInputEvent::kReturn);
    EXPECT_TRUE(keyboard.IsDone());
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_FALSE(keyboard.WasCanceled());
    EXPECT_EQ(keyboard.GetText(), "abc");
}

TEST_F(KeyboardTest, ACancelledKeyboardReportsItsOpeningText)
{
    ScreenKeyboard keyboard("start", {});
    // The text is "started" by now, so getting "start" back after the cancel shows that the typed
    // part is dropped.
    Input(TextInputEvent::kText, "ed");
    Input(TextInputEvent::kCancel);
    EXPECT_TRUE(keyboard.WasCanceled());
    // A cancelled keyboard counts as done too, so IsDone() alone doesn't tell whether the text was
    // accepted. WasCanceled() has to be asked as well.
    EXPECT_TRUE(keyboard.IsDone());
    EXPECT_EQ(keyboard.GetText(), "start");
    // Active again: an empty keyboard of the same kind.
    keyboard.SetActive(true);
    EXPECT_TRUE(keyboard.IsActive());
    EXPECT_FALSE(keyboard.WasCanceled());
    EXPECT_EQ(keyboard.GetText(), "");
}

TEST_F(KeyboardTest, HiddenInputDependsOnTheKeyboardType)
{
    KeyboardSetInputHidden(true); // before any keyboard: applies at the next show
    KeyboardShow(0, true, false, false, false, "", "");
    Input(TextInputEvent::kKeyboardFrame);
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    // The setting made before the show is honoured for type 0. With type 4 below, the same setting
    // is still on but has no effect.
    EXPECT_TRUE(delegate.IsInputHidden());
    EXPECT_TRUE(delegate.IsEditViewHidden());
    EXPECT_EQ(delegate.ReturnKeyType(), 9);
    KeyboardShow(4, true, false, false, false, "", ""); // the number pad has no return key
    // The keyboard covers y 264 to 480, the bottom of the view. The 48 high edit view sits
    // directly on it, at 264 - 48 = 216.
    delegate.HandleTextInput({TextInputEvent::kKeyboardFrame, {}, 0, 264, 320, 216});
    EXPECT_FALSE(delegate.IsInputHidden());
    EXPECT_FALSE(delegate.IsEditViewHidden());
    EXPECT_EQ(delegate.ReturnKeyType(), 0);
    EXPECT_EQ(delegate.EditViewFrame(), (KeyboardRect{0, 216, 320, 48}));
    // The text field gets what is left of the view's width after 154 points, here 166.
    EXPECT_FLOAT_EQ(delegate.TextFieldWidth(), 320 - 154);
    // The area joins the edit view and the keyboard: it starts at 216 and is 48 + 216 = 264 high.
    EXPECT_EQ(delegate.QueryArea(), (KeyboardRect{0, 216, 320, 264}));
}

TEST_F(KeyboardTest, AKeyboardMovedBelowTheViewIsInactive)
{
    KeyboardShow(0, true, true, false, false, "x", "");
    KeyboardDelegate& delegate = KeyboardDelegate::Instance();
    delegate.HandleTextInput({TextInputEvent::kKeyboardFrame, {}, 0, 264, 320, 216});
    EXPECT_TRUE(KeyboardIsActive());
    // The top is now at 480, the view's height, so no part of the keyboard is visible. That alone
    // makes it inactive, without a return or cancel event.
    delegate.HandleTextInput({TextInputEvent::kKeyboardFrame, {}, 0, 480, 320, 216});
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_TRUE(delegate.IsEditViewHidden());
}

TEST(ScreenshotCapture, PassRowOneColumnZeroFillsOddRowsEvenColumns)
{
    const int w = 3;
    const int h = 2;
    // The pass is all 7 and the image all 0, so a non-zero value in the result marks a pixel that
    // this pass wrote.
    std::vector<std::uint8_t> pass(w * h * 4, 7);
    std::vector<std::uint8_t> image(w * 2 * h * 2 * 4, 0);
    // Row 1, column 0, factor 2: the pass's pixel (x, y) belongs at (2x, 2y + 1) of the image. For
    // example, its last pixel (2, 1) lands at column 4, row 3.
    InterleaveSuperSizePass(pass, w, h, 1, 0, 2, image);
    // Looks at the first channel of all 24 image pixels: 6 must be written, and the other 18 must
    // be left for the remaining passes.
    for (int row = 0; row < h * 2; ++row)
        for (int column = 0; column < w * 2; ++column)
            EXPECT_EQ(image[(row * w * 2 + column) * 4], row % 2 == 1 && column % 2 == 0 ? 7 : 0) << row << column;
}

TEST(ScreenshotCapture, SuperSizeWritesAnImageFactorTimesLarger)
{
    const engine_test::ScopedTempFolder folder("orvex-shot");
    const std::string path = folder / "big.png";
    RequestScreenshotAtPath(path, 20); // treated as 16
    int passes = 0;
    ScreenshotSource source;
    source.width = 4;
    source.height = 2;
    // Stands in for the display: it gives a plain image of the size asked for and counts the
    // calls.
    source.read = [&](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
    {
        ++passes;
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
        return true;
    };
    ASSERT_TRUE(CaptureRequestedScreenshot(source));
    // The tests wait for the writer before they look in the folder, so a file still being written
    // isn't taken for a missing or broken one.
    WaitForScreenshotWriter();
    // A factor needs factor x factor passes, here 16 x 16 = 256. Each read is 4 x 2, and the woven
    // image is 64 x 32.
    EXPECT_EQ(passes, 256);
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ReadPng(path, width, height, rgba, &error)) << error;
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_FALSE(IsScreenshotRequested());
}

// Several requests before one frame's capture, from the options, the input
// script and a script: every file is written from that frame, each factor
// captured once.
TEST(ScreenshotCapture, EveryRequestOfAFrameIsWritten)
{
    struct Case
    {
        const char* name;
        // Factors 0 and 1 both ask for the frame at its own size, so they count as the same
        // factor.
        std::vector<std::pair<std::string, int>> requests; // file, factor
        std::string fromScript;                            // empty: none
        std::vector<std::pair<std::string, int>> written;  // file, width
        // One read for all the plain files together, plus factor x factor for each larger factor.
        int reads;
    };
    // "plain and doubled" takes 1 + 4 = 5 reads. In "one file asked twice" the later request
    // replaces the earlier one, so there are only the 4 reads of factor 2 and the file is 8 wide.
    const std::vector<Case> cases = {
        {"two plain", {{"a.png", 0}, {"b.png", 1}}, "", {{"a.png", 4}, {"b.png", 4}}, 1},
        {"plain and doubled", {{"big.png", 2}, {"a.png", 0}}, "", {{"big.png", 8}, {"a.png", 4}}, 5},
        {"one file asked twice", {{"a.png", 0}, {"a.png", 2}}, "", {{"a.png", 8}}, 4},
        {"the options' and a script's", {{"a.png", 0}}, "s.png", {{"a.png", 4}, {"s.png", 4}}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the file count at the end covers this case alone.
        const engine_test::ScopedTempFolder folder("orvex-shot");
        for (const auto& [file, factor] : c.requests)
            RequestScreenshotAtPath(folder / file, factor);
        // This is a second way in for a request, made after those above. It has to join them
        // rather than replace them.
        if (!c.fromScript.empty())
            SetPendingScreenshot(folder / c.fromScript, 0);
        int reads = 0;
        // Stays at -1 until a super-size pass has been drawn.
        int lastPass = -1;
        ScreenshotSource source;
        source.width = 4;
        source.height = 2;
        // Each pass of a super-size capture draws its own shade, and the
        // last one stays drawn, as on the display; the frame as shown is 10.
        source.renderPass = [&](int row, int column, int factor) { lastPass = row * factor + column; };
        source.read = [&](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
        {
            ++reads;
            // The passes of factor 2 have shades 100 to 103, and the last one stays. A plain read
            // made after them would give 103 instead of 10, so the plain capture must come first
            // even though "big.png" is asked for first.
            const int shade = lastPass < 0 ? 10 : 100 + lastPass;
            rgba.assign(static_cast<std::size_t>(width) * height * 4, static_cast<std::uint8_t>(shade));
            return true;
        };
        // A single call has to serve all the requests of the case.
        ASSERT_TRUE(CaptureRequestedScreenshot(source));
        WaitForScreenshotWriter();
        EXPECT_EQ(reads, c.reads) << "each factor is captured once";
        EXPECT_FALSE(IsScreenshotRequested());
        for (const auto& [file, width] : c.written)
        {
            int readWidth = 0;
            int readHeight = 0;
            std::vector<std::uint8_t> rgba;
            std::string error;
            ASSERT_TRUE(ReadPng(folder / file, readWidth, readHeight, rgba, &error)) << file << ": " << error;
            EXPECT_EQ(readWidth, width) << file;
            // The surface is 4 x 2, so at any factor the height is half the width.
            EXPECT_EQ(readHeight, width / 2) << file;
            if (width == 4)
            {
                EXPECT_EQ(rgba.at(0), 10) << file << " is the frame as shown, not a super-size pass";
            }
        }
        // Counts what is in the folder, which also catches a file that nobody asked for.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                                         std::filesystem::directory_iterator())),
                  c.written.size());
    }
}

// A factor that cannot be captured loses its own files alone.
TEST(ScreenshotCapture, AFailedFactorLeavesTheOtherFilesWritten)
{
    const engine_test::ScopedTempFolder folder("orvex-shot");
    // 1024 x 16 = 16384 pixels is over the limit of 8192 for a side. The height, 8 x 16 = 128,
    // would fit, so one side is enough to refuse it.
    RequestScreenshotAtPath(folder / "huge.png", 16);
    RequestScreenshotAtPath(folder / "also-huge.png", 16);
    RequestScreenshotAtPath(folder / "plain.png", 0);
    ScreenshotSource source;
    source.width = 1024;
    source.height = 8;
    source.read = [](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
    {
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 7);
        return true;
    };
    engine_test::ConsoleCapture console;
    // False means that at least one factor failed, not that nothing was written: plain.png is
    // still there.
    EXPECT_FALSE(CaptureRequestedScreenshot(source));
    WaitForScreenshotWriter();
    EXPECT_TRUE(std::filesystem::exists(folder / "plain.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "huge.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "also-huge.png"));
    // Two files ask for the factor that fails, but the error is logged once for the factor, not
    // once for each file.
    EXPECT_EQ(console.Count("is larger than 8192 pixels a side"), 1) << console.Text();
    EXPECT_FALSE(IsScreenshotRequested());
}

// A screenshot is written in the data home for the user alone, whatever the umask.
TEST(ScreenshotCapture, TheImageIsTheUsersAlone)
{
    const engine_test::ScopedTempFolder folder("orvex-shot");
    const std::string path = folder / "private.png";
    // With a umask of 0 the file's mode is exactly what the writer asks for. A stricter umask
    // could hide a mode that is too open.
    const mode_t previous = ::umask(0);
    RequestScreenshotAtPath(path, 1);
    ScreenshotSource source;
    source.width = 2;
    source.height = 2;
    source.read = [](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
    {
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 90);
        return true;
    };
    // The result is kept and asserted only after the umask is put back. A failing ASSERT returns
    // at once and would leave the whole process with a umask of 0.
    const bool captured = CaptureRequestedScreenshot(source);
    // The writer must finish before the umask is restored, or the file might be created under the
    // old one.
    WaitForScreenshotWriter();
    ::umask(previous);
    ASSERT_TRUE(captured);
    struct stat info = {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds. What is left must be read and
    // write for the owner and nothing more.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ScreenshotCapture, AFailedPassIsReportedAndNothingIsWritten)
{
    const engine_test::ScopedTempFolder folder("orvex-shot");
    const std::string path = folder / "never.png";
    RequestScreenshotAtPath(path, 2);
    int passes = 0;
    ScreenshotSource source;
    source.width = 4;
    source.height = 2;
    source.read = [&](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
    {
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 1);
        // Passes one and two succeed and the third of the four fails. The buffer is filled even
        // then, so only the return value tells of the failure.
        return ++passes != 3;
    };
    int begun = 0;
    int ended = 0;
    // Adds up the factors, so the 2 expected below checks the factor passed as well as the call.
    source.beginPasses = [&](int factor) { begun += factor; };
    source.endPasses = [&] { ++ended; };
    engine_test::ConsoleCapture console;
    EXPECT_FALSE(CaptureRequestedScreenshot(source));
    WaitForScreenshotWriter();
    EXPECT_EQ(passes, 3) << "no pass after the failed one";
    EXPECT_EQ(begun, 2);
    // endPasses must follow beginPasses on the failing path too, since the capture changes state
    // that the next frame would otherwise inherit.
    EXPECT_EQ(ended, 1) << "what the passes changed is restored";
    EXPECT_TRUE(console.Contains("Failed to capture screen shot"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(IsScreenshotRequested()); // the request is cleared either way
}

// A script may ask any factor of any surface: a screenshot larger than the
// side limit is refused before its memory is asked for.
TEST(ScreenshotCapture, AScreenshotBeyondTheSideLimitIsRefusedWithOneError)
{
    const engine_test::ScopedTempFolder folder("orvex-shot");
    const std::string path = folder / "huge.png";
    RequestScreenshotAtPath(path, 16);
    int reads = 0;
    ScreenshotSource source;
    source.width = 1024;
    source.height = 8;
    source.read = [&](int, int, int width, int height, std::vector<std::uint8_t>& rgba)
    {
        ++reads;
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 7);
        return true;
    };
    engine_test::ConsoleCapture console;
    EXPECT_FALSE(CaptureRequestedScreenshot(source));
    WaitForScreenshotWriter();
    // The size is worked out from the source's width, height and factor alone, so the refusal
    // comes before a single read.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(console.Contains("Screen shot of 1024x8 times 16 is larger than 8192 pixels a side; it is not taken"))
        << console.Text();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(IsScreenshotRequested());
}

// Factor 4: mipmapped textures sample two levels finer plus one, for the
// capture only; the anisotropy limits are 16 meanwhile.
TEST(ScreenshotCapture, SuperSizePassesChangeTextureSamplingOnlyForTheCapture)
{
    Texture2D* mipped = ProduceObject<Texture2D>(kMemTexture);
    Texture2D* flat = ProduceObject<Texture2D>(kMemTexture);
    ASSERT_TRUE(mipped->InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps));
    // The missing mipmap flag is what sets this texture apart from the other one.
    ASSERT_TRUE(flat->InitTexture(8, 8, kTexFormatRGBA32, 0));
    // The two biases differ from each other and from 0, so a value that is reset or mixed up,
    // rather than restored, would show.
    mipped->GetSettings().mipBias = 0.25f;
    flat->GetSettings().mipBias = 0.5f;
    // Unequal limits, neither of them 16, so both the change and the return of each one can be
    // seen.
    SetGlobalAnisoLimits(1, 8);

    SuperSizePasses passes;
    passes.Begin(4);
    // Factor 4 is two halvings, and one more level is added: 0.25 - (2 + 1) = -2.75.
    EXPECT_FLOAT_EQ(mipped->GetSettings().mipBias, 0.25f - 3.0f);
    // A texture without mipmaps has no finer level to choose, so its bias is left alone.
    EXPECT_FLOAT_EQ(flat->GetSettings().mipBias, 0.5f);
    int minimum = 0;
    int maximum = 0;
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 16);
    EXPECT_EQ(maximum, 16);
    // End() puts back what Begin() changed. Both textures must still exist at this point, as they
    // are destroyed only after the checks.
    passes.End();

    EXPECT_FLOAT_EQ(mipped->GetSettings().mipBias, 0.25f);
    EXPECT_FLOAT_EQ(flat->GetSettings().mipBias, 0.5f);
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 8);
    DestroySingleObject(mipped);
    DestroySingleObject(flat);
}

TEST(SplashScreen, LaunchImageNames)
{
    struct Case
    {
        // The cases fill the query by position, so a field added to or moved within
        // LaunchImageQuery shifts their meaning.
        LaunchImageQuery query;
        const char* name;
    };
    const Case cases[] = {
        {{true, true, 1, true, false, false, false, 2, 375, 667, false}, "LaunchImage-800-667h@2x"},
        {{true, true, 1, true, false, false, false, 3, 414, 736, false}, "LaunchImage-800-Portrait-736h@3x"},
        {{true, true, 3, true, false, false, false, 3, 414, 736, false}, "LaunchImage-800-Portrait-736h@3x"},
        {{true, false, 3, false, false, true, true, 2, 1024, 768, true}, "LaunchImage-700-Landscape@2x~ipad"},
        {{false, false, 1, true, false, false, false, 2, 320, 568, false}, "LaunchImage-568h@2x"},
    };
    // The second and third cases differ only in the third field, 1 or 3, and must give the same
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(LaunchImageName(c.query), c.name);
}

// A display surface on a headless context made current on this thread; null when none can be made.
std::unique_ptr<DisplaySurface> CurrentSurface(std::unique_ptr<platform::uikit::GlSurface>& drawable, int width,
                                               int height, int api)
{
    // The drawable goes back through the reference because the surface is built on it. Callers
    // declare it before the surface, so it is destroyed after it.
    drawable = host_test::MakeDrawable(width, height, api);
    if (drawable == nullptr || !drawable->MakeCurrent())
        return nullptr;
    auto surface = std::make_unique<DisplaySurface>(*drawable);
    // The surface is set up for the version that the drawable reports, not for the one asked for.
    surface->Configure({}, drawable->ApiVersion());
    return surface;
}

TEST(SplashScreen, TheLaunchImageIsDrawnOverTheWholeSurface)
{
    // A 2 x 2 image: red over green on the left, blue over white on the right.
    const engine_test::ScopedTempFolder folder("orvex-splash");
    LaunchImageQuery query;
    // Four bytes a pixel, rows from the top: red and blue, then green and white.
    const std::vector<std::uint8_t> image = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};
    std::string error;
    // The file is named by LaunchImageName. ShowSplashScreen is given only the folder and the same
    // query, and has to arrive at the same name.
    ASSERT_TRUE(WritePng(folder / (LaunchImageName(query) + ".png"), 2, 2, image, &error)) << error;
    for (int api : {3, 2})
    {
        std::unique_ptr<platform::uikit::GlSurface> drawable;
        const std::unique_ptr<DisplaySurface> surface = CurrentSurface(drawable, 40, 20, api);
        ASSERT_NE(surface, nullptr) << api;
        SurfaceImagePainter painter;

        ShowSplashScreen(folder.Path(), query);
        surface->SetAsBackBuffer();
        ASSERT_TRUE(DrawSplashScreen(painter, 40, 20)) << api;
        // The picture is drawn into the back buffer, and the pixels are read after it has been
        // presented.
        ASSERT_TRUE(surface->Present());
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(surface->ReadPixels(pixels));
        // Copies the four channels of one pixel. Rows count from the top, so (2, 18) is near the
        // bottom left.
        auto at = [&](int x, int y)
        { return std::vector<int>(&pixels[(y * 40 + x) * 4], &pixels[(y * 40 + x) * 4 + 4]); };
        // Each image pixel covers 20 x 10 surface pixels. The samples lie near the corners, far
        // from the borders where scaling could mix two colours.
        EXPECT_EQ(at(2, 1), (std::vector<int>{255, 0, 0, 255})) << api;       // top left
        EXPECT_EQ(at(37, 1), (std::vector<int>{0, 0, 255, 255})) << api;      // top right
        EXPECT_EQ(at(2, 18), (std::vector<int>{0, 255, 0, 255})) << api;      // bottom left
        EXPECT_EQ(at(37, 18), (std::vector<int>{255, 255, 255, 255})) << api; // bottom right

        HideSplashScreen();
        EXPECT_FALSE(DrawSplashScreen(painter, 40, 20));
        // Without the file the window stays as it is.
        ShowSplashScreen(folder / "elsewhere", query);
        EXPECT_FALSE(DrawSplashScreen(painter, 40, 20));
        HideSplashScreen();
    }
}

// The programs a context holds, by their names (the driver hands them out from 1).
int ProgramsMade()
{
    int made = 0;
    // Only names up to 64 are looked at. Asking about a name that isn't a program raises no GL
    // error, so the count doesn't disturb the error check at the end of the test.
    for (GLuint name = 1; name <= 64; ++name)
        made += glIsProgram(name) == GL_TRUE ? 1 : 0;
    return made;
}

TEST(SurfaceImagePainter, APictureOfOneColourFillsWhatItsDrawingWouldWithoutAProgram)
{
    struct Case
    {
        SurfaceRect target;
        std::array<std::uint8_t, 4> colour;
    };
    const Case cases[] = {
        {{0, 0, 40, 20}, {30, 60, 90, 255}},   // the whole viewport, as a launch image
        {{5, 3, 17, 9}, {200, 10, 10, 255}},   // inside it
        {{-6, 12, 30, 30}, {10, 200, 10, 128}}, // partly outside, translucent (written, not blended)
        {{8, 4, 0, 6}, {10, 10, 200, 255}},    // empty: only the background
    };
    // None of the pictures has this colour, so what lies outside a target can be told from what
    // lies inside. For the target at (-6, 12), 24 x 8 pixels remain on the surface.
    const ColorRGBAf background{0.0f, 0.0f, 1.0f, 1.0f};
    for (int api : {3, 2})
    {
        std::unique_ptr<platform::uikit::GlSurface> drawable;
        const std::unique_ptr<DisplaySurface> surface = CurrentSurface(drawable, 40, 20, api);
        ASSERT_NE(surface, nullptr) << api;
        // The context may hold programs already, so the test compares with this count rather than
        // with zero.
        const int programsBefore = ProgramsMade();
        for (const Case& c : cases)
        {
            std::vector<std::uint8_t> picture;
            for (int i = 0; i < 3 * 2; ++i)
                picture.insert(picture.end(), c.colour.begin(), c.colour.end());
            // Uses EXPECT because an ASSERT cannot be used in a lambda that returns a value.
            const auto read = [&surface]
            {
                std::vector<std::uint8_t> pixels;
                EXPECT_TRUE(surface->Present());
                EXPECT_TRUE(surface->ReadPixels(pixels));
                return pixels;
            };
            // A new painter for each case, so that no program kept from an earlier one can hide
            // the making of another.
            SurfaceImagePainter filling;
            surface->SetAsBackBuffer();
            ASSERT_TRUE(filling.Draw(picture.data(), 3, 2, c.target, 40, 20, background));
            const std::vector<std::uint8_t> filled = read();
            // Must be checked here, before DrawTexture takes the way that needs a program.
            EXPECT_EQ(ProgramsMade(), programsBefore) << api;

            // The same picture uploaded by hand and drawn.
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
            SurfaceImagePainter drawing;
            surface->SetAsBackBuffer();
            ASSERT_TRUE(drawing.DrawTexture(texture, c.target, 40, 20, background));
            // Compares the whole surface byte by byte, so the edges of the target, the background
            // and the alpha must agree too.
            EXPECT_EQ(filled, read()) << api << " " << c.target.x << "," << c.target.y;
            // Anything the painter keeps must go now: a program left behind would raise the count
            // checked in the next case.
            drawing.Release();
            glDeleteTextures(1, &texture);
        }
        // GL keeps an error until it is asked for, so one check here covers the calls of all the
        // cases.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << api;
    }
}

TEST(SplashScreen, TheIndicatorTurnsASpokeEveryTwelfthOfASecond)
{
    int side = 0;
    // The side comes back through the last argument and is set anew by each call. The image has
    // four bytes a pixel.
    const std::vector<std::uint8_t> start = ActivityIndicatorImage(0, 1.0f, 0.0, side);
    EXPECT_EQ(side, 37);
    EXPECT_EQ(start.size(), 37u * 37u * 4u);
    // The extra 0.001 puts the time clearly past the step, so that rounding of 1/12 can't decide
    // the result. Likewise 1.001 lies just after a full turn of twelve steps.
    EXPECT_NE(ActivityIndicatorImage(0, 1.0f, 1.0 / 12.0 + 0.001, side), start);
    EXPECT_EQ(ActivityIndicatorImage(0, 1.0f, 1.001, side), start) << "a turn a second";
    // The small styles: 20 points, white or grey; the scale multiplies.
    const std::vector<std::uint8_t> grey = ActivityIndicatorImage(2, 2.0f, 0.0, side);
    // 20 points at scale 2 give 40 pixels.
    EXPECT_EQ(side, 40);
    int opaque = 0;
    for (std::size_t i = 0; i < grey.size(); i += 4)
    {
        // The colour is the same in clear pixels as in solid ones; only the alpha draws the
        // spokes.
        EXPECT_EQ(grey[i], 128);
        opaque += grey[i + 3] == 255;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(start[3], 0) << "the corners are clear";
}

TEST(SplashScreen, IndicatorShowsOnlyWithAStyleAndOnce)
{
    ShowActivityIndicator(-1);
    EXPECT_FALSE(IsActivityIndicatorShown());
    ShowActivityIndicator(2);
    // An indicator is already shown, so this call changes nothing and the style stays 2.
    ShowActivityIndicator(0);
    EXPECT_EQ(GetActivityIndicatorStyle(), 2);
    // The indicator's state is global, so it is hidden again for the tests that follow.
    HideActivityIndicator();
    EXPECT_FALSE(IsActivityIndicatorShown());
}

TEST(InputScript, ParsesEntriesAndRefusesBadLines)
{
    std::vector<platform::uikit::ScriptedInput> entries;
    std::string error;
    ASSERT_TRUE(platform::uikit::ParseInputScript("# taps\n3 touch 1 began 10 20 2\n4 key down left shift\n"
                                                  "5 text \"a # b\"\n6 controller 1 axis lefty -0.5\n",
                                                  entries, error))
        << error;
    // Five lines give four entries, as the comment line makes none.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].frame, 3);
    EXPECT_EQ(entries[0].tapCount, 2);
    // The key's name runs to the end of the line, space included.
    EXPECT_EQ(entries[1].name, "left shift");
    // Inside quotes a # is text and doesn't start a comment.
    EXPECT_EQ(entries[2].text.text, "a # b");
    EXPECT_FLOAT_EQ(entries[3].value, -0.5f);

    const std::pair<const char*, const char*> bad[] = {
        {"0 touch 1 began 1 1", "line 1: an entry starts with a frame number from 1"},
        {"\n2 touch 1 flying 1 1", "line 2: unknown touch phase 'flying'"},
        {"2 controller 1 axis lefty 3", "line 1: bad controller action"},
        {"2 text \"open", "line 1: text expects a quoted string"},
        {"2 jump", "line 1: unknown entry 'jump'"},
    };
    for (const auto& [text, message] : bad)
    {
        // The good script left four entries here. Emptied first, the list shows afterwards whether
        // a refused script added anything.
        entries.clear();
        EXPECT_FALSE(platform::uikit::ParseInputScript(text, entries, error)) << text;
        // The same string serves all the cases, so each message must replace the one before it.
        EXPECT_EQ(error, message);
        EXPECT_TRUE(entries.empty());
    }
}

} // namespace
} // namespace Orvex
