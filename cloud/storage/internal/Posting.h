#pragma once

// How the storage-family services hand work around: a detached worker per
// operation, and calls posted to the main thread (run inside
// tmv::Cloud::update).

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"

#include <functional>
#include <utility>

namespace tmv::detail
{

// Throws lang::Exception "Creating thread failed" when no thread can start.
inline void runDetached(std::function<void()> body)
{
    lang::Ptr<lang::Thread> worker = new lang::Thread(lang::Functor([body = std::move(body)] { body(); }), false);
}

inline void postToMain(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

inline void postDelayedToMain(float seconds, std::function<void()> call)
{
    lang::event::postDelay(seconds, lang::event::EXECUTE, std::move(call));
}

} // namespace tmv::detail
