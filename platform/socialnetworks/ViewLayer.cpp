/*
 * Models a view tree, timers and action sheets in memory, without drawing anything. Parents own
 * their subviews through shared pointers, while the link back to the parent is a plain pointer
 * that the code clears on removal and destruction. Time moves only when pump is called: after and
 * animate queue calls, and pump runs those that are due. Sheets wait in a list until
 * pressActionSheet answers them.
 */
#include "platform/socialnetworks/ViewLayer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace platform::socialnetworks
{

View::~View()
{
    // A subview may be owned elsewhere and outlive this view, so its back pointer must not be left
    // behind.
    for (const auto& view : m_subviews)
        view->m_superview = nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    // The argument may refer to an element of the old parent's list, which the removal erases;
    // this copy keeps the view alive. Adding a view again moves it to the end.
    const std::shared_ptr<View> keep = view;
    keep->removeFromSuperview();
    keep->m_superview = this;
    m_subviews.push_back(keep);
}

void View::removeFromSuperview()
{
    View* parent = m_superview;
    if (!parent)
        return;
    // Cleared before the erase, which may drop the last owner and destroy this view.
    m_superview = nullptr;
    auto& list = parent->m_subviews;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; }),
               list.end());
}

bool View::contains(const View* view) const
{
    for (const auto& child : m_subviews)
        if (child.get() == view || child->contains(view))
            return true;
    return false;
}

Size imageSize(const std::string& path)
{
    // PNG: the IHDR chunk holds width and height, big-endian, at byte 16.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G')
        return {};
    auto read32 = [&](int at)
    {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    return {double(read32(16)), double(read32(20))};
}

ViewLayer& ViewLayer::shared()
{
    static ViewLayer layer;
    return layer;
}

View& ViewLayer::topView()
{
    return *m_top;
}

double ViewLayer::textHeight(const std::string& text, double fontSize, double width, double limit) const
{
    if (text.empty() || fontSize <= 0)
        return 0;
    // An average glyph is about half the font size wide; lines are 1.2 high.
    const double glyph = fontSize * 0.5;
    // At least one, or the loop that splits long words would never end.
    const size_t perLine = std::max<size_t>(1, static_cast<size_t>(width / glyph));
    size_t lines = 1;
    size_t used = 0;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t word = end - start;
        // The 1 is the space between words. At font size 10 and width 30 a line holds 6 glyphs, so
        // "aaaa bbbb" needs 9, wraps to 2 lines and is 24 high.
        const size_t need = used == 0 ? word : used + 1 + word;
        if (used > 0 && need > perLine)
        {
            ++lines;
            used = word;
        }
        else
            used = need;
        while (used > perLine)
        {
            ++lines;
            used -= perLine;
        }
        start = end + 1;
    }
    return std::min(limit, lines * fontSize * 1.2);
}

void ViewLayer::animate(double seconds, std::function<void()> apply, std::function<void()> completion)
{
    after(seconds,
          [apply = std::move(apply), completion = std::move(completion)]
          {
              if (apply)
                  apply();
              if (completion)
                  completion();
          });
}

void ViewLayer::after(double seconds, std::function<void()> call)
{
    m_timed.push_back({m_now + std::max(0.0, seconds), m_order++, std::move(call)});
}

void ViewLayer::pump(double seconds)
{
    const double end = m_now + std::max(0.0, seconds);
    for (;;)
    {
        auto next = std::min_element(m_timed.begin(), m_timed.end(), [](const Timed& a, const Timed& b)
                                     { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        // The tolerance absorbs rounding: ten pumps of 0.1 add up to slightly less than 1.0, yet a
        // call due at 1.0 still runs.
        if (next == m_timed.end() || next->due > end + 1e-9)
            break;
        // The clock stands at the call's own due time while it runs, so a follow-up it queues
        // counts from there and may still run in this pump.
        m_now = std::max(m_now, next->due);
        // Taken out of the queue first, because the call may add timers and so invalidate the
        // iterator.
        std::function<void()> call = std::move(next->call);
        m_timed.erase(next);
        if (call)
            call();
    }
    m_now = end;
}

void ViewLayer::showActionSheet(ActionSheet sheet)
{
    m_sheets.push_back(std::move(sheet));
}

void ViewLayer::pressActionSheet(size_t sheet, int index)
{
    if (sheet >= m_sheets.size())
        return;
    ActionSheet answered = std::move(m_sheets[sheet]);
    // Removed before the callback, which may then show another sheet. Later sheets move down by
    // one index.
    m_sheets.erase(m_sheets.begin() + static_cast<long>(sheet));
    if (answered.onPress)
        answered.onPress(index);
}

void ViewLayer::reset()
{
    // The clock and the order counter are not touched, so time runs on across a reset.
    m_top = std::make_shared<View>(Rect{0, 0, 320, 480});
    m_tablet = false;
    m_underStatusBar = false;
    m_shareSheetAvailable = true;
    m_networkActivity = false;
    m_timed.clear();
    m_sheets.clear();
    m_shareSheets.clear();
}

View* findView(View& root, const std::string& name)
{
    if (root.name == name)
        return &root;
    for (const auto& child : root.subviews())
        if (View* found = findView(*child, name))
            return found;
    return nullptr;
}

} // namespace platform::socialnetworks
