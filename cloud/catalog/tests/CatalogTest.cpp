/*
 * Checks how products are read from JSON and written back, and how a Catalog serves its fetches.
 * The product tests work on text alone. The catalogue tests script the answers of a fake cloud,
 * start fetches whose callbacks fill an Outcome, and pump events until the awaited one is done.
 * They then compare the ids, the errors and the requests the cloud received.
 */
#include "cloud/catalog/Catalog.h"
#include "cloud/storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using storagetest::pumpUntil;
using tmv::catalog::Catalog;
using tmv::catalog::Product;

const char PRODUCTS[] = "/api/catalog/3.0/products";

util::JSON json(const std::string& text)
{
    util::JSON value;
    value.parse(text);
    return value;
}

// The text has no providerProductId, so the product id "gold" stands in for it. In the provider
// data map the number 3 becomes the text "3", yet toJSON writes it back as a bare number, because
// the object is kept whole. The unknown member "extra" is dropped, and a missing clientData is
// written as null. The price is held as a float, so 0.99 prints as 0.9900000095367432.
TEST(ProductTest, ObjectFormReadsAndWritesBack)
{
    const Product p(json(R"({"productId":"gold","productType":"CURRENCY","referencePrice":0.99,
        "providerData":{"price":"1.99","n":3},"providerInfo":{"name":"Gold","price":7},"extra":1})"));
    EXPECT_EQ(p.getProviderProductId(), "gold");
    EXPECT_EQ(p.getType(), tmv::catalog::CURRENCY);
    EXPECT_EQ(p.getProviderData(), (std::map<std::string, std::string>{{"n", "3"}, {"price", "1.99"}}));
    EXPECT_EQ(p.getProviderName(), "Gold");
    EXPECT_EQ(p.getProviderPrice(), "") << "a price that is not a string is absent";
    EXPECT_EQ(p.toJSON().toString(),
              R"({"clientData":null,"productId":"gold","productToken":"","productType":"CURRENCY",)"
              R"("providerData":{"n":3,"price":"1.99"},"providerInfo":{"name":"Gold"},"providerProductId":"gold",)"
              R"("referencePrice":0.9900000095367432})");

    const Product copy(p);
    EXPECT_EQ(copy.toJSON().toString(), p.toJSON().toString());
    EXPECT_FLOAT_EQ(copy.getReferencePrice(), 0.99f);
}

// Type names match by exact case: "currency" is not CURRENCY and falls back to CONSUMABLE. A
// reference price given as text reads as 0 and is then left out of the output. providerInfo is
// written only once it has a non-empty part, and then with that part alone.
TEST(ProductTest, OptionalMembersOfAnotherTypeAreAbsentAndUnknownTypesAreConsumable)
{
    Product p(json(R"({"productId":"a","productType":"currency","referencePrice":"3","providerData":"x"})"));
    EXPECT_EQ(p.getType(), tmv::catalog::CONSUMABLE);
    EXPECT_EQ(p.getReferencePrice(), 0.0f);
    EXPECT_TRUE(p.getProviderData().empty());
    const util::JSON out = p.toJSON();
    EXPECT_EQ(out.getString("productType"), "CONSUMABLE");
    EXPECT_TRUE(out.getValue("providerData").isNull());
    EXPECT_FALSE(out.hasKey("referencePrice"));
    EXPECT_FALSE(out.hasKey("providerInfo"));
    p.setProviderInfo("Title", "", "");
    EXPECT_EQ(p.toJSON().getValue("providerInfo").toString(), R"({"name":"Title"})");
}

// A bare array and an object with a "products" array must give the same products. An unknown
// productType is accepted, but a missing one throws, as does a missing or numeric productId, an
// element that is not an object, or a "products" member that is not an array.
TEST(ProductTest, DocumentFormsAndFailures)
{
    const char* array = R"([{"productId":"a","productType":"CONSUMABLE"},{"productId":"b","productType":"SUBSCRIPTION"}])";
    const auto bare = tmv::catalog::parseProducts(array);
    const auto wrapped = tmv::catalog::parseProducts(std::string(R"({"other":1,"products":)") + array + "}");
    ASSERT_EQ(bare.size(), 2u);
    ASSERT_EQ(wrapped.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(bare[i].toJSON().toString(), wrapped[i].toJSON().toString());

    for (const char* bad : {"", "{}", R"({"products":{}})", R"([{"productId":"a"}])", R"([{"productType":"X"}])",
                            R"([{"productId":1,"productType":"X"}])", "[1]", "[{"})
        EXPECT_THROW(tmv::catalog::parseProducts(bad), util::JSON::JSONException) << bad;
}

class CatalogTest : public storagetest::SignedInFixture
{
protected:
    // Filled by whichever callback runs. Both set done, so a wait on it also ends when the fetch
    // fails, and error stays empty on success.
    struct Outcome
    {
        std::vector<std::string> ids;
        std::string error;
        bool done = false;
    };

    // The callbacks hold a reference to out, so it must live until the fetch has been answered.
    void fetchInto(Catalog& catalog, Outcome& out, const std::string& provider = "store")
    {
        catalog.fetch(
            provider,
            [&out](std::vector<Product>& products)
            {
                for (const Product& p : products)
                    out.ids.push_back(p.getId());
                out.done = true;
            },
            [&out](const std::string& message)
            {
                out.error = message;
                out.done = true;
            });
    }
};

TEST_F(CatalogTest, FetchesQueueInOrderAndAFailedReadingKeepsTheList)
{
    // The second answer holds one good product and one without a productType, which rejects the
    // whole answer: "b" must not appear in the list.
    cloud.script("GET", PRODUCTS,
                 {identitytest::answer(200, R"({"products":[{"productId":"a","productType":"CURRENCY"}]})"),
                  identitytest::answer(200, R"([{"productId":"b","productType":"CURRENCY"},{"productId":"c"}])"),
                  identitytest::answer(200, R"({"products":{}})"), identitytest::answer(500, "down"),
                  identitytest::answer(200, R"([{"productId":"d","productType":"CURRENCY"}])")});
    Catalog catalog(user(), "");
    Outcome first, second, third, fourth, fifth;
    fetchInto(catalog, first);
    fetchInto(catalog, second);
    fetchInto(catalog, third);
    fetchInto(catalog, fourth);
    // Waiting for the fourth fetch is enough, since fetches are answered in the order they were
    // queued.
    ASSERT_TRUE(pumpUntil([&] { return fourth.done; }));
    EXPECT_EQ(first.ids, std::vector<std::string>{"a"});
    // rfind with position 0 tests for a prefix, so the parser's own detail after it may vary. A
    // failed request, unlike a failed reading, reports the answer's body as it came.
    EXPECT_EQ(second.error.rfind("Failed to parse catalog: ", 0), 0u) << second.error;
    EXPECT_EQ(third.error.rfind("Failed to parse catalog: ", 0), 0u) << third.error;
    EXPECT_EQ(fourth.error, "down");
    ASSERT_EQ(catalog.getProducts().size(), 1u);
    EXPECT_EQ(catalog.getProducts()[0].getId(), "a");
    EXPECT_EQ(cloud.received("GET", PRODUCTS).at(0).query, (fakecloud::Pairs{{"provider", "store"}}));

    // A fetch queued from a callback is served once.
    Outcome nested;
    // Five answers are scripted for six requests: the outer fetch takes the last one, "d", and the
    // nested fetch is given it again. The count of six, four plus these two, shows that neither
    // was sent twice.
    catalog.fetch(
        "store", [&](std::vector<Product>&) { fetchInto(catalog, nested); }, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return nested.done; }));
    EXPECT_EQ(nested.ids, std::vector<std::string>{"d"});
    EXPECT_EQ(cloud.received("GET", PRODUCTS).size(), 6u);
}

TEST_F(CatalogTest, BundleIdIsSentAndALocalCatalogueSendsNothing)
{
    cloud.script("GET", PRODUCTS, {identitytest::answer(200, "[]")});
    Catalog cloudCatalog(user(), "bundle.x");
    Outcome out;
    fetchInto(cloudCatalog, out, "Reward");
    ASSERT_TRUE(pumpUntil([&] { return out.done; }));
    EXPECT_EQ(cloud.received("GET", PRODUCTS).at(0).query,
              (fakecloud::Pairs{{"provider", "Reward"}, {"clientBundleId", "bundle.x"}}));

    // The constructor with a single text takes the product list itself. The request count stays at
    // 1 after its fetch, and text that is no product list throws from the constructor.
    Catalog local(R"([{"productId":"l","productType":"CURRENCY"}])");
    Outcome localOut;
    fetchInto(local, localOut);
    ASSERT_TRUE(pumpUntil([&] { return localOut.done; }));
    EXPECT_EQ(localOut.ids, std::vector<std::string>{"l"});
    EXPECT_EQ(cloud.received("GET", PRODUCTS).size(), 1u);
    EXPECT_THROW(Catalog("{}"), util::JSON::JSONException);
}

} // namespace
