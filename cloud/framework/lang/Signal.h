#pragma once

#include <memory>

namespace lang
{

// Manual-reset event: set() releases every waiter and stays set until
// reset(); waiting never consumes the signal.
class Signal
{
public:
    // Throws Exception when the system refuses the lock or condition.
    explicit Signal(bool signalled = false);
    ~Signal();

    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void set();
    void reset();
    void wait();
    // True when the signal is (or becomes) set within `milliseconds`.
    bool wait(unsigned milliseconds);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace lang
