/*
 * Feeds small C++ snippets to FindNamespaceScopeTypes and checks the names it lists, then
 * separately the line it gives. A new form of definition or lookalike is covered by adding a row
 * to the case table.
 */
#include "tools/typenames/TypeDefinitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{

// Drops the lines so that a row can be compared as a plain list; order and repeats still count.
std::vector<std::string> Names(const std::string& source)
{
    std::vector<std::string> names;
    for (const TypeDefinition& type : FindNamespaceScopeTypes(source))
        names.push_back(type.name);
    return names;
}

TEST(TypeDefinitions, FindsWhatANamespaceDefinesAndNothingLocal)
{
    // Each row isolates one rule. In the row with comments and strings, for instance, a brace
    // counted from '{' would leave a scope open and After would go missing.
    const struct
    {
        const char* what;
        const char* source;
        // Expected names in source order; an empty list means that nothing in the snippet is a
        // listed definition.
        std::vector<std::string> names;
    } cases[] = {
        {"struct, class, union and enums",
         "namespace A\n{\nstruct S\n{\n};\nclass C final : public S\n{\n};\n"
         "union U\n{\n};\nenum E\n{\n};\nenum class F : int\n{\n};\n}\n",
         {"A::S", "A::C", "A::U", "A::E", "A::F"}},
        {"nested and qualified namespaces",
         "namespace A\n{\nnamespace B::C\n{\nstruct S {};\n}\n}\nstruct G {};\n",
         {"A::B::C::S", "G"}},
        {"a template",
         "namespace A\n{\ntemplate <class T, typename U = int>\nstruct Box\n{\n    T t;\n};\n}\n",
         {"A::Box"}},
        {"an unnamed namespace",
         "namespace A\n{\nnamespace\n{\nstruct Hidden {};\n}\nstruct Seen {};\n}\n",
         {"A::Seen"}},
        {"inside a class or a function",
         "struct Outer\n{\n    struct Inner {};\n};\nvoid f()\n{\n    struct Local {};\n}\n",
         {"Outer"}},
        {"declarations, variables and out-of-class members",
         "class Forward;\nstruct stat* Stat();\nstruct Outer::Inner\n{\n};\ntemplate <>\nstruct Box<int>\n{\n};\n"
         "namespace N = A;\nusing namespace A;\nstruct P p = {1};\n",
         {}},
        {"comments, strings and preprocessor lines",
         "// struct InComment {};\n/* class InBlock {}; */\nconst char* s = \"struct InString {}\";\n"
         "#define MAKE struct InMacro {};\nchar c = '{';\nstruct After {};\n",
         {"After"}},
        {"a raw string holding braces",
         "const char* text = R\"x(\n}\n}\nstruct InRaw {};\n)x\";\nnamespace A\n{\nstruct S {};\n}\n",
         {"A::S"}},
        {"alignment and attributes before the name",
         "struct alignas(16) Aligned\n{\n};\nstruct [[nodiscard]] Marked\n{\n};\n",
         {"Aligned", "Marked"}},
    };
    // The row's label is printed on a mismatch, and the remaining rows still run.
    for (const auto& c : cases)
        EXPECT_EQ(Names(c.source), c.names) << c.what;
}

TEST(TypeDefinitions, GivesTheLineOfTheName)
{
    const std::vector<TypeDefinition> found =
        FindNamespaceScopeTypes("// one\n/* two\nthree */\nnamespace A\n{\ntemplate <class T>\nstruct S\n{\n};\n}\n");
    // Stops the test here if the list is empty, since the next check reads its first element.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 7);
}

} // namespace
} // namespace Orvex
