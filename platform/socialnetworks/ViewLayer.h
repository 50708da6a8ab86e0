#pragma once

// The small view layer the sharing screen draws with: a retained tree of
// views (labels, buttons, image views, text views) under one top view, with
// the device facts the layout asks for, animations and delayed calls run on
// pumped time, action sheets, the system share sheet and the network
// activity indicator. Nothing is drawn here: a driver (tests, a headless
// run) reads the tree, taps buttons and answers sheets. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::socialnetworks
{

struct Rect
{
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

struct Rgba
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const Rgba&) const = default;
};

class View : public std::enable_shared_from_this<View>
{
public:
    explicit View(Rect frame = {}) : frame(frame) {}
    virtual ~View();

    // Adds on top; a view already elsewhere moves.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    bool contains(const View* view) const; // anywhere below
    // Bounds: the frame at 0, 0.
    Rect bounds() const { return {0, 0, frame.width, frame.height}; }

    Rect frame;
    double alpha = 1;
    Rgba background{0, 0, 0, 0};
    bool userInteractionEnabled = true;
    std::string name; // what the driver finds it by

private:
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
};

class Label : public View
{
public:
    using View::View;
    std::string text;
    std::string font;
    double fontSize = 0;
    Rgba textColor{1, 1, 1, 1};
    bool centred = false;
};

class ImageView : public View
{
public:
    using View::View;
    std::string image; // path of the image shown, "" for none
    double borderWidth = 0;
};

class TextView : public View
{
public:
    using View::View;
    std::string text;
    double fontSize = 0;
    Rgba textColor{0, 0, 0, 1};
    double borderWidth = 0;
    Rgba borderColor;
    double cornerRadius = 0;
    bool editable = true;
    bool firstResponder = false;
};

class Button : public View
{
public:
    using View::View;
    std::string image;            // normal state
    std::string highlightedImage; // pressed state
    std::string title;
    bool selected = false;
    std::function<void()> onTap; // touch up inside
};

// Natural size of an image file (PNG); 0, 0 when it cannot be read.
struct Size
{
    double width = 0, height = 0;
};
Size imageSize(const std::string& path);

struct ActionSheet
{
    std::string title;
    std::vector<std::string> buttons; // the cancel button first when there is one
    int cancelIndex = -1;
    const View* anchor = nullptr;
    std::function<void(int index)> onPress;
};

struct ShareSheet
{
    std::vector<std::string> items; // texts and links
    bool withImage = false;
    std::vector<std::string> excludedActivities;
    bool popover = false;
};

class ViewLayer
{
public:
    static ViewLayer& shared();

    // The top view controller's view: screens are added to it.
    View& topView();
    bool isTablet() const { return m_tablet; }
    void setTablet(bool tablet) { m_tablet = tablet; }
    // Whether the top view lies under a visible status bar.
    bool underStatusBar() const { return m_underStatusBar; }
    void setUnderStatusBar(bool under) { m_underStatusBar = under; }
    bool shareSheetAvailable() const { return m_shareSheetAvailable; }
    void setShareSheetAvailable(bool available) { m_shareSheetAvailable = available; }

    // Height of a text wrapped at word boundaries within `width`, at most
    // `limit`; 0 for no text.
    double textHeight(const std::string& text, double fontSize, double width, double limit) const;

    // Runs `apply` and then `completion` once `seconds` of pumped time have
    // passed; the visible end state is applied at the end.
    void animate(double seconds, std::function<void()> apply, std::function<void()> completion = {});
    void after(double seconds, std::function<void()> call);
    // Advances the clock, running what falls due in order.
    void pump(double seconds);

    void showActionSheet(ActionSheet sheet);
    // The sheets shown and not yet answered; pressing one answers it.
    const std::vector<ActionSheet>& actionSheets() const { return m_sheets; }
    void pressActionSheet(size_t sheet, int index);

    void presentShareSheet(const ShareSheet& sheet) { m_shareSheets.push_back(sheet); }
    const std::vector<ShareSheet>& shareSheets() const { return m_shareSheets; }

    bool networkActivity() const { return m_networkActivity; }
    void setNetworkActivity(bool on) { m_networkActivity = on; }

    // A fresh top view and nothing pending (tests).
    void reset();

private:
    struct Timed
    {
        double due;
        long order;
        std::function<void()> call;
    };

    std::shared_ptr<View> m_top = std::make_shared<View>(Rect{0, 0, 320, 480});
    bool m_tablet = false;
    bool m_underStatusBar = false;
    bool m_shareSheetAvailable = true;
    bool m_networkActivity = false;
    double m_now = 0;
    long m_order = 0;
    std::vector<Timed> m_timed;
    std::vector<ActionSheet> m_sheets;
    std::vector<ShareSheet> m_shareSheets;
};

// Finds the first view below `root` (itself included) with the name.
View* findView(View& root, const std::string& name);

} // namespace platform::socialnetworks
