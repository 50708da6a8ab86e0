#include "cloud/framework/util/JSON.h"

#include "ExceptionMessage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using util::JSON;

TEST(JSONValueTest, ConstructionAndKinds)
{
    EXPECT_TRUE(JSON().isNull());
    EXPECT_EQ(JSON().toString(), "null");
    EXPECT_TRUE(JSON(std::map<std::string, std::string>()).isNull());
    const JSON fromMap(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(fromMap.toString(), "{\"a\":\"1\",\"b\":\"2\"}");
    EXPECT_TRUE(JSON(std::string("x")).isString());
    EXPECT_TRUE(JSON(JSON::ArrayType{JSON()}).isArray());
    EXPECT_TRUE(JSON(JSON::ObjectType{}).isObject());
    EXPECT_STREQ(JSON::typeName(6), "");
}

TEST(JSONValueTest, KeysOrderByBytes)
{
    JSON value;
    value["ab"] = 1;
    value["a"] = 2;
    value["B"] = 3;
    EXPECT_EQ(value.toString(), "{\"B\":3,\"a\":2,\"ab\":1}");
}

TEST(JSONValueTest, IndexingAndLookups)
{
    JSON value;
    value["x"];
    EXPECT_TRUE(value.isObject());
    EXPECT_TRUE(value.hasKey("x"));
    EXPECT_TRUE(value.getValue("x").isNull());

    JSON number;
    number = 5;
    EXPECT_EQ(exceptionMessage([&] { number["x"]; }), "Expected type: Object, got: Number");
    EXPECT_EQ(number.getInt(), 5);

    JSON array;
    array = JSON::ArrayType{};
    EXPECT_EQ(exceptionMessage([&] { std::as_const(array).getValue("a"); }), "Expected type: Object, got: Array");
    EXPECT_FALSE(array.hasKey("a"));

    JSON object;
    object["n"] = 1;
    object["s"] = "text";
    EXPECT_FALSE(object.hasString("n"));
    EXPECT_TRUE(object.hasNumber("n"));
    EXPECT_TRUE(object.hasString("s"));
    EXPECT_EQ(exceptionMessage([&] { object.getString("n"); }), "Expected type: String, got: Number");
    EXPECT_EQ(exceptionMessage([&] { object.getString("z"); }), "Key \"z\" not found");
    EXPECT_THROW(object.getValue("z"), JSON::KeyNotFound);
    EXPECT_THROW(object.getBool("n"), JSON::BadType);
    object.getString("s") += "!";
    EXPECT_EQ(object.getString("s"), "text!");
}

TEST(JSONValueTest, TypedReadsCheckTheKind)
{
    JSON flag;
    flag = true;
    EXPECT_EQ(exceptionMessage([&] { flag.getInt(); }), "Expected type: Number, got: Bool");
    JSON one;
    one = 1;
    EXPECT_EQ(exceptionMessage([&] { one.getBool(); }), "Expected type: Bool, got: Number");
}

TEST(JSONValueTest, NumberConversions)
{
    JSON value;
    value = 2.9;
    EXPECT_EQ(value.getLong(), 2);
    EXPECT_DOUBLE_EQ(value.getDouble(), 2.9);
    EXPECT_FLOAT_EQ(value.getFloat(), 2.9f);
    value = -2.9;
    EXPECT_EQ(value.getLong(), -2);
    value = (1LL << 53) + 1;
    EXPECT_EQ(value.getLong(), (1LL << 53) + 1);
    EXPECT_EQ(value.getDouble(), 9007199254740992.0);
    value = 4294967297LL;
    EXPECT_EQ(value.getInt(), 1);
    value = 2147483648LL;
    EXPECT_EQ(value.getInt(), INT32_MIN);
    value = -1L;
    EXPECT_EQ(value.getULong(), UINT64_MAX);
    // Values outside the integer range stay defined.
    value = 1e300;
    EXPECT_EQ(value.getLong(), INT64_MAX);
    value = std::nan("");
    EXPECT_EQ(value.getLong(), 0);
}

TEST(JSONValueTest, AssignmentReplacesTheWholeValue)
{
    JSON value;
    value = JSON::ArrayType{JSON(std::string("a")), JSON()};
    value = "text";
    EXPECT_THROW(value.getArray(), JSON::BadType);
    value = JSON::ArrayType{};
    EXPECT_TRUE(value.getArray().empty());

    value = JSON();
    value["inner"]["deep"] = 7;
    // Assigning a member of itself.
    value = value.getValue("inner");
    EXPECT_EQ(value.toString(), "{\"deep\":7}");
    value = std::move(value.getValue("deep"));
    EXPECT_EQ(value.getInt(), 7);

    const JSON before = value;
    value = static_cast<const JSON&>(value);
    EXPECT_EQ(value.toString(), before.toString());
}

TEST(JSONValueTest, CopiesAreIndependent)
{
    JSON source;
    source["a"]["b"] = 1;
    JSON copy = source;
    copy["a"]["b"] = 2;
    EXPECT_EQ(source.getValue("a").getInt("b"), 1);
    EXPECT_EQ(copy.getValue("a").getInt("b"), 2);
}

} // namespace
