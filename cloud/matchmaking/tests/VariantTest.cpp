#include "cloud/matchmaking/Variant.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using tmv::matchmaking::AttributeMap;
using tmv::matchmaking::jsonToMapOfVariant;
using tmv::matchmaking::Variant;
using tmv::matchmaking::variantMapToJson;

namespace
{

class LogCapture : public lang::log::Listener
{
public:
    LogCapture() { lang::log::addListener(this); }
    ~LogCapture() override { lang::log::removeListener(this); }
    void onLog(const lang::log::Entry& entry) override { entries.push_back(entry); }
    size_t count(int level, const std::string& tag) const
    {
        size_t n = 0;
        for (const auto& e : entries)
            n += (e.level == level && e.tag == tag) ? 1 : 0;
        return n;
    }
    std::vector<lang::log::Entry> entries;
};

void expectWrongKind(const std::function<void()>& access)
{
    try
    {
        access();
        ADD_FAILURE() << "no exception";
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "Invalid type for Variant");
        EXPECT_EQ(e.getCode(), -1);
    }
}

} // namespace

TEST(Variant, AccessorsAnswerOnlyForTheirKind)
{
    const Variant none;
    EXPECT_EQ(none.getType(), Variant::None);
    expectWrongKind([&] { none.getString(); });
    expectWrongKind([&] { none.getBool(); });
    expectWrongKind([&] { none.getInteger(); });
    expectWrongKind([&] { none.getDouble(); });

    EXPECT_EQ(Variant("text").getType(), Variant::String);
    EXPECT_EQ(Variant(std::string("t")).getString(), "t");
    EXPECT_TRUE(Variant(true).getBool());
    EXPECT_EQ(Variant(2.5).getDouble(), 2.5);
    EXPECT_EQ(Variant::fromInteger(-7).getInteger(), -7);
    expectWrongKind([] { Variant(2.5).getInteger(); });
    expectWrongKind([] { Variant::fromInteger(1).getDouble(); });

    Variant copy = Variant("x");
    copy = Variant(false);
    EXPECT_FALSE(copy.getBool());
    expectWrongKind([&] { copy.getString(); });
}

TEST(Variant, MapsBecomeJsonObjectsOrNull)
{
    LogCapture log;
    EXPECT_EQ(variantMapToJson({}).toString(), "null");
    EXPECT_EQ(variantMapToJson({{"a", Variant()}, {"b", Variant()}}).toString(), "null");
    EXPECT_EQ(log.count(lang::log::INFO, "HalveryOfflineMatchmaker_Impl"), 2u);

    const AttributeMap attributes = {{"b", Variant(true)},
                                     {"i", Variant::fromInteger(9007199254740993LL)},
                                     {"n", Variant()},
                                     {"s", Variant("x\"y")},
                                     {"d", Variant(0.5)}};
    const util::JSON json = variantMapToJson(attributes);
    ASSERT_TRUE(json.isObject());
    EXPECT_EQ(json.getObject().size(), 4u);
    EXPECT_TRUE(json.getValue("b").getBool());
    EXPECT_EQ(json.getValue("i").getLong(), 9007199254740993LL);
    EXPECT_EQ(json.getValue("s").getString(), "x\"y");
    EXPECT_EQ(json.getValue("d").getDouble(), 0.5);

    // There and back: integers come back as doubles, None is gone.
    const AttributeMap back = jsonToMapOfVariant(json.toString().c_str());
    EXPECT_EQ(back.size(), 4u);
    EXPECT_EQ(back.at("i").getType(), Variant::Double);
    EXPECT_EQ(back.at("s").getString(), "x\"y");
    EXPECT_TRUE(back.at("b").getBool());
}

TEST(Variant, JsonTextsReadIntoMaps)
{
    {
        const AttributeMap map = jsonToMapOfVariant(R"({"a": 5, "b": true, "c": "t"})");
        ASSERT_EQ(map.size(), 3u);
        EXPECT_EQ(map.at("a").getDouble(), 5.0);
        expectWrongKind([&] { map.at("a").getInteger(); });
        EXPECT_TRUE(map.at("b").getBool());
        EXPECT_EQ(map.at("c").getString(), "t");
    }
    {
        LogCapture log;
        EXPECT_TRUE(jsonToMapOfVariant(R"({"n": null, "a": [1], "o": {}})").empty());
        EXPECT_EQ(log.count(lang::log::INFO, "HalveryOfflineMatchmaker_Impl"), 3u);
        EXPECT_EQ(log.count(lang::log::ERROR, "HalveryManager"), 0u);
    }
    for (const char* text : {"[1, 2]", "", "{not json", "5", static_cast<const char*>(nullptr)})
    {
        LogCapture log;
        EXPECT_TRUE(jsonToMapOfVariant(text).empty()) << (text ? text : "(null)");
        EXPECT_EQ(log.count(lang::log::ERROR, "HalveryManager"), 1u) << (text ? text : "(null)");
    }
}
