#pragma once

// Shows a product's store page over the game and tells a listener that it
// was presented, closed or could not reach the store. After a close or a
// failure the delegate forgets its listener until one is set again. Main
// thread only.

#include <memory>
#include <string>

namespace pf
{

class StoreListener
{
public:
    virtual ~StoreListener() = default;
    virtual void storeConnectionFailed() = 0;
    virtual void storePresented() = 0;
    virtual void storeFinished() = 0;
};

class StoreDelegate
{
public:
    StoreDelegate();
    StoreDelegate(const StoreDelegate&) = delete;
    StoreDelegate& operator=(const StoreDelegate&) = delete;

    StoreListener* listener() const { return m_listener; }
    // Not owned; may be null.
    void setListener(StoreListener* listener) { m_listener = listener; }

    void presentStoreViewController(const std::string& productId);
    // The page's end (the user closed it).
    void productViewControllerDidFinish();
    // The page could not load its product.
    void failedToConnectToStore();

private:
    StoreListener* m_listener = nullptr;
    bool m_presenting = false;
    bool m_finishedWhilePresenting = false;
    std::shared_ptr<StoreDelegate*> m_self;
};

} // namespace pf
