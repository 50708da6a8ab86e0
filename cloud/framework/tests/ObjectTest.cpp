/*
 * Covers the intrusive reference count in lang::Object, the Ptr and WeakPtr handles built on it,
 * and the callable lang::Functor. Lifetime is observed through Tracked, whose destructor bumps a
 * counter owned by the test, so a leak or a double delete shows up as a wrong number. The functor
 * tests call each binding form and then check that copies live independently of their source.
 */
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/lang/Functor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Tracked : lang::Object
{
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++*destroyed; }
    // Points outside the object so that it can be read after destruction; the counter must outlive
    // each Tracked, copies included.
    int* destroyed;
};

TEST(Ptr, OwnsAndReleasesExactlyOnce)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->referenceCount(), 0);
    {
        lang::Ptr<Tracked> first(object);
        lang::Ptr<Tracked> second = first;
        EXPECT_EQ(object->referenceCount(), 2);
        // The count lives in the object, so a raw pointer joins the existing owners instead of
        // starting a second count.
        second = object; // the same object: counted before released
        first = second;
        EXPECT_EQ(object->referenceCount(), 2);
        EXPECT_EQ(destroyed, 0);
        lang::Ptr<lang::Object> base = first;
        EXPECT_TRUE(base == object);
    }
    EXPECT_EQ(destroyed, 1);

    lang::Ptr<Tracked> empty;
    empty = nullptr;
    EXPECT_FALSE(empty);

    lang::Ptr<Tracked> only(new Tracked(&destroyed));
    // Assignment releases the previous object at once, taking the counter from 1 to 2; the new one
    // lives until the test ends.
    only = new Tracked(&destroyed);
    EXPECT_EQ(destroyed, 2);
}

TEST(Object, CopiesStartUnowned)
{
    int destroyed = 0;
    lang::Ptr<Tracked> a(new Tracked(&destroyed));
    lang::Ptr<Tracked> b = a;
    lang::Ptr<Tracked> c = a;
    // The copy has no owners although its source has three. An inherited count would claim handles
    // that do not exist.
    const Tracked copy(*a);
    EXPECT_EQ(a->referenceCount(), 3);
    EXPECT_EQ(copy.referenceCount(), 0);
}

TEST(WeakPtr, ReadsNullOnceTheTargetIsGone)
{
    int destroyed = 0;
    lang::Ptr<Tracked> owner(new Tracked(&destroyed));
    lang::WeakPtr<Tracked> first(owner.get());
    lang::WeakPtr<Tracked> second = first;
    EXPECT_EQ(first.lock(), owner);
    // Two weak references remain, yet dropping the only owner destroys the object: they do not
    // count as owners.
    owner = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.lock());
}

struct Counter
{
    void add(bool flag) { calls.push_back(flag); }
    void join(const std::string& a, const std::string& b, int c) { text += a + b + std::to_string(c); }
    int value() const { return 42; }
    std::vector<bool> calls;
    std::string text;
};

void appendTo(std::string* target, const std::string& text)
{
    *target += text;
}

TEST(Functor, BindsMemberPlainAndLambdaForms)
{
    Counter counter;
    const lang::Functor member(&Counter::add, &counter, false);
    member();
    member();
    EXPECT_EQ(counter.calls, (std::vector<bool>{false, false}));

    // The literal is converted to the std::string parameter, giving "a" + "b" + "7".
    lang::Functor three(&Counter::join, &counter, std::string("a"), "b", 7);
    three();
    EXPECT_EQ(counter.text, "ab7");

    // A return value is allowed and simply discarded.
    const lang::Functor constMember(&Counter::value, &counter);
    constMember();

    std::string target;
    lang::Functor plain(&appendTo, &target, "x");
    plain();
    plain();
    EXPECT_EQ(target, "xx");

    int runs = 0;
    lang::Functor lambda([&runs] { ++runs; });
    lambda();
    EXPECT_EQ(runs, 1);

    // An empty functor throws when called, as an empty std::function does.
    EXPECT_THROW(lang::Functor()(), std::bad_function_call);
}

TEST(Functor, CopiesOwnSeparateArguments)
{
    std::string target;
    auto* source = new lang::Functor(&appendTo, &target, std::string("bound"));
    const lang::Functor copy(*source);
    // The source goes before the copy is called, so the copy must hold its own "bound" string.
    delete source;
    copy();
    EXPECT_EQ(target, "bound");

    // A functor stored in a std::function clones its closure.
    std::function<void()> function = copy;
    std::function<void()> second = function;
    second();
    EXPECT_EQ(target, "boundbound");

    int destroyed = 0;
    {
        lang::Ptr<Tracked> held(new Tracked(&destroyed));
        // The lambda captures the Ptr by value, so the functor is the remaining owner once held is
        // cleared; the block's end destroys both.
        lang::Functor keeps([held] {});
        held = nullptr;
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
