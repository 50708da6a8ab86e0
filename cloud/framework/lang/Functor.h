#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace lang
{

// A heap closure: a callable with its bound arguments.
class FuncBase
{
public:
    virtual void call() = 0;
    virtual FuncBase* clone() const = 0;
    virtual ~FuncBase() = default;
};

// Stores the callable and decayed copies of the arguments; every call passes
// references to the stored copies, so a closure can be called repeatedly.
// In the member form the first bound argument is the target object.
template <class R, class F, class... A>
class Func final : public FuncBase
{
public:
    template <class G, class... B>
    explicit Func(G&& callable, B&&... arguments)
        : m_callable(std::forward<G>(callable)), m_arguments(std::forward<B>(arguments)...)
    {
    }

    void call() override
    {
        std::apply([this](A&... arguments) { std::invoke(m_callable, arguments...); }, m_arguments);
    }
    FuncBase* clone() const override { return new Func(*this); }

private:
    F m_callable;
    std::tuple<A...> m_arguments;
};

template <class R, class F, class A1>
using Func1 = Func<R, F, A1>;
template <class R, class F, class A1, class A2>
using Func2 = Func<R, F, A1, A2>;
template <class R, class F, class A1, class A2, class A3>
using Func3 = Func<R, F, A1, A2, A3>;
template <class R, class F, class A1, class A2, class A3, class A4>
using Func4 = Func<R, F, A1, A2, A3, A4>;
template <class R, class F, class A1, class A2, class A3, class A4, class A5>
using Func5 = Func<R, F, A1, A2, A3, A4, A5>;
template <class R, class F, class A1, class A2, class A3, class A4, class A5, class A6>
using Func6 = Func<R, F, A1, A2, A3, A4, A5, A6>;
template <class R, class F, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using Func7 = Func<R, F, A1, A2, A3, A4, A5, A6, A7>;

// Value type owning one closure; copying clones it. Used as thread bodies
// and posted calls.
class Functor
{
public:
    Functor() noexcept = default;

    // Member form: calls object->f(arguments...).
    template <class R, class C, class... P, class T, class... B>
    Functor(R (C::*f)(P...), T* object, B&&... arguments)
        : m_func(new Func<R, R (C::*)(P...), T*, std::decay_t<B>...>(f, object, std::forward<B>(arguments)...))
    {
        static_assert(sizeof...(P) == sizeof...(B), "bind every parameter of the member function");
    }
    template <class R, class C, class... P, class T, class... B>
    Functor(R (C::*f)(P...) const, T* object, B&&... arguments)
        : m_func(new Func<R, R (C::*)(P...) const, T*, std::decay_t<B>...>(f, object, std::forward<B>(arguments)...))
    {
        static_assert(sizeof...(P) == sizeof...(B), "bind every parameter of the member function");
    }

    // Plain form: calls f(arguments...).
    template <class R, class... P, class... B>
    Functor(R (*f)(P...), B&&... arguments)
        : m_func(new Func<R, R (*)(P...), std::decay_t<B>...>(f, std::forward<B>(arguments)...))
    {
        static_assert(sizeof...(P) == sizeof...(B), "bind every parameter of the function");
    }

    // Lambda form: any callable object taking no arguments.
    template <class L,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<L>, Functor> &&
                                       !std::is_pointer_v<std::decay_t<L>> && std::is_invocable_v<std::decay_t<L>&>>>
    Functor(L&& lambda)
        : m_func(new Func<void, void (*)(std::decay_t<L>&), std::decay_t<L>>(&invoke<std::decay_t<L>>,
                                                                             std::forward<L>(lambda)))
    {
    }

    Functor(const Functor& other) : m_func(other.m_func ? other.m_func->clone() : nullptr) {}
    Functor(Functor&& other) noexcept : m_func(std::exchange(other.m_func, nullptr)) {}
    Functor& operator=(Functor other) noexcept
    {
        std::swap(m_func, other.m_func);
        return *this;
    }
    ~Functor() { delete m_func; }

    // Runs the closure; an empty functor throws std::bad_function_call.
    void operator()() const
    {
        if (!m_func)
            throw std::bad_function_call();
        m_func->call();
    }
    explicit operator bool() const noexcept { return m_func != nullptr; }

    template <class L>
    static void invoke(L& lambda)
    {
        lambda();
    }

private:
    FuncBase* m_func = nullptr;
};

} // namespace lang
