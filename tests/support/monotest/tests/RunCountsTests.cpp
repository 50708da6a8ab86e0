#include "tests/support/monotest/MonoTestHost.h"

#include <gtest/gtest.h>

namespace
{

std::string Results(const std::string& counts)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n<test-results name=\"A.dll\" " + counts +
           " date=\"2027-01-03\" time=\"19:00:00\">\n<environment nunit-version=\"2.6\" />\n</test-results>\n";
}

const std::string kAllRun = "total=\"3\" errors=\"0\" failures=\"1\" not-run=\"0\" inconclusive=\"0\" "
                            "ignored=\"0\" skipped=\"0\" invalid=\"0\"";

} // namespace

// A run passes only when it ran a test and left none of those it found aside.
TEST(MonoTestRunCounts, ARunThatCheckedLessThanItFoundIsNamed)
{
    const struct
    {
        const char* counts;
        const char* reason; // empty: every test found was run
    } cases[] = {
        {"total=\"3\" errors=\"0\" failures=\"1\" not-run=\"0\" inconclusive=\"0\" ignored=\"0\" skipped=\"0\" "
         "invalid=\"0\"",
         ""},
        {"total=\"0\" errors=\"0\" failures=\"0\" not-run=\"0\" inconclusive=\"0\" ignored=\"0\" skipped=\"0\" "
         "invalid=\"0\"",
         "the run found no test to run"},
        {"total=\"2\" errors=\"0\" failures=\"0\" not-run=\"1\" inconclusive=\"0\" ignored=\"1\" skipped=\"0\" "
         "invalid=\"0\"",
         "1 of the tests were not checked"},
        {"total=\"2\" errors=\"0\" failures=\"0\" not-run=\"0\" inconclusive=\"1\" ignored=\"0\" skipped=\"0\" "
         "invalid=\"0\"",
         "1 of the tests were not checked"},
        {"total=\"4\" errors=\"0\" failures=\"0\" not-run=\"3\" inconclusive=\"0\" ignored=\"0\" skipped=\"2\" "
         "invalid=\"1\"",
         "3 of the tests were not checked"},
    };
    for (const auto& c : cases)
    {
        monotest::RunCounts counts;
        ASSERT_TRUE(monotest::ReadRunCounts(Results(c.counts), counts)) << c.counts;
        const std::string reason = monotest::UncheckedRunReason(counts);
        if (*c.reason == '\0')
            EXPECT_EQ(reason, "") << c.counts;
        else
            EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.counts << "\n" << reason;
    }
}

// A results file that is missing, cut off or lacks a count is no passed run.
TEST(MonoTestRunCounts, UnreadableResultsGiveNoCounts)
{
    const std::string whole = Results(kAllRun);
    const std::string texts[] = {
        "",
        whole.substr(0, whole.find("<test-results")),
        Results("total=\"3\" errors=\"0\" failures=\"0\" not-run=\"0\""),
    };
    for (const std::string& text : texts)
    {
        monotest::RunCounts counts;
        EXPECT_FALSE(monotest::ReadRunCounts(text, counts)) << text;
    }
    monotest::RunCounts counts;
    ASSERT_TRUE(monotest::ReadRunCounts(whole, counts));
    EXPECT_EQ(counts.run, 3);
}

// The cases a results file says were run, with their arguments; those left
// unrun (ignored, or not runnable) are not among them.
TEST(MonoTestRunCounts, RunTestNamesAreTheExecutedCases)
{
    const std::string xml =
        "<test-results name=\"A.dll\" total=\"2\">\n"
        "<test-suite type=\"TestFixture\" name=\"Fixture\" executed=\"True\" result=\"Success\">\n"
        "<test-case name=\"Ns.Fixture.Plain\" executed=\"True\" result=\"Success\" success=\"True\" />\n"
        "<test-case name=\"Ns.Fixture.Case(&quot;a&quot;,2)\" executed=\"True\" result=\"Failure\" success=\"False\">\n"
        "<failure><message><![CDATA[no]]></message></failure></test-case>\n"
        "<test-case name=\"Ns.Fixture.Ignored\" executed=\"False\" result=\"Ignored\" />\n"
        "<test-case name=\"Ns.Outer+Inner.Nested\" executed=\"True\" result=\"Success\" success=\"True\" />\n"
        "</test-suite>\n</test-results>\n";
    const std::vector<std::string> expected = {"Ns.Fixture.Plain", "Ns.Fixture.Case(&quot;a&quot;,2)",
                                               "Ns.Outer+Inner.Nested"};
    EXPECT_EQ(monotest::ReadRunTestNames(xml), expected);
    EXPECT_TRUE(monotest::ReadRunTestNames("").empty());
    EXPECT_TRUE(monotest::ReadRunTestNames("<test-case name=\"Cut").empty());
}

// A listed file is unfound unless a run test lies in it.
TEST(MonoTestRunCounts, ListedFilesWithNoRunTestAreNamed)
{
    const std::vector<std::string> listed = {"/t/ATests.cs", "/t/BTests.cs", "/t/CTests.cs"};
    EXPECT_EQ(monotest::FilesWithNoRunTest(listed, {"/t/BTests.cs", "/t/Helper.cs"}),
              (std::vector<std::string>{"/t/ATests.cs", "/t/CTests.cs"}));
    EXPECT_TRUE(monotest::FilesWithNoRunTest(listed, {"/t/ATests.cs", "/t/BTests.cs", "/t/CTests.cs"}).empty());
}

// Each name of a caller's -run= must have run a test: the test itself, or a
// namespace or fixture above it; a name that only begins another's does not.
TEST(MonoTestRunCounts, RunNamesUnderWhichNoTestRanAreNamed)
{
    const std::vector<std::string> ran = {"Ns.Fixture.Plain", "Ns.Fixture.Case(&quot;a&quot;,2)",
                                          "Ns.Outer+Inner.Nested", "Ns.Args(1).Test"};
    const struct
    {
        std::vector<std::string> names;
        std::vector<std::string> unmatched;
    } cases[] = {
        {{"Ns.Fixture"}, {}},
        {{"Ns"}, {}},
        {{"Ns.Fixture.Plain"}, {}},
        {{"Ns.Fixture.Case"}, {}},
        {{"Ns.Outer+Inner"}, {}},
        {{"Ns.Args"}, {}},
        {{"Ns.Fixture", "Ns.Gone"}, {"Ns.Gone"}},
        {{"Ns.Fix"}, {"Ns.Fix"}},
        {{"Ns.Fixture.Pla"}, {"Ns.Fixture.Pla"}},
        {{"Ns.Outer"}, {"Ns.Outer"}},
        {{"Other", "Ns.Fixture.Plainer"}, {"Other", "Ns.Fixture.Plainer"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monotest::RunNamesWithNoRunTest(c.names, ran), c.unmatched) << ::testing::PrintToString(c.names);
    EXPECT_EQ(monotest::RunNamesWithNoRunTest({"Ns.Fixture"}, {}), (std::vector<std::string>{"Ns.Fixture"}));
}
