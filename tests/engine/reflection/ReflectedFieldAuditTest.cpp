/*
 * Tests the audit that compares the data members written in a class's header with those its
 * Reflect accounts for. The first test feeds header text straight to the scanner, and the others
 * run the whole check on a registry. Each of those builds its own TypeRegistry, so a type
 * registered to fail does not reach another test.
 */
#include "tests/support/ReflectedFieldAudit.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/engine/reflection/AuditFixture.h"
#include "tests/engine/reflection/ReflectionTestTypes.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using gridgami::testing::ReflectedFieldAudit;

using Names = std::vector<std::string>;

TEST(ReflectedFieldAudit, FindsTheDataMembersOfOurStyleOfHeaders) {
    struct Case {
        const char* Header;
        Names Members;
    };
    // Each header surrounds the real members with things that look like them: functions, statics,
    // nested types, comments, strings holding "};", a lambda body, and a class AB whose name
    // starts like A.
    const Case cases[] = {
        {"class A : public B {\npublic:\n    int X = 1;\n    float Y, Z;\nprivate:\n    int _w{2};\n};",
         {"X", "Y", "Z", "_w"}},
        {"class A {\n    void F();\n    int G() const { return 1; }\n    A() : _x(1) {}\n    int _x;\n};", {"_x"}},
        {"class A {\n    static int S;\n    static constexpr int C = 1;\n    using T = int;\n    friend class F;\n"
         "    enum class E { One, Two };\n    struct Inner { int Hidden; };\n    int Kept[3];\n};",
         {"Kept"}},
        {"// class A { int Commented; };\nclass A {\n#if X\n#endif\n    std::function<void(int)> F = [](int) { return; "
         "};\n"
         "    std::string S = \"};\"; // int Not;\n    /* int Nor; */ mutable int M;\n};",
         {"F", "S", "M"}},
        {"class AB { int Other; };\nclass A;\nstruct A final {\n    std::map<int, std::vector<int>> Map;\n"
         "    bool operator==(const A&) const = default;\n    virtual ~A();\n};",
         {"Map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Header);
        EXPECT_TRUE(ReflectedFieldAudit::ClassFound(c.Header, "A"));
        EXPECT_EQ(ReflectedFieldAudit::DataMembers(c.Header, "A"), c.Members);
    }
    // Neither a longer class name nor a bare forward declaration counts as finding the class.
    EXPECT_FALSE(ReflectedFieldAudit::ClassFound("class AB {};\nclass A;", "A"));
}

TEST(ReflectedFieldAudit, ReportsTheMemberAFixtureForgot) {
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    registry.Register<AuditFixture, Component>("AuditFixture");
    const auto problems = ReflectedFieldAudit::Check(registry);
    // Exactly one problem also means that the lookups, the members marked as not reflected, the
    // statics and the fields of the nested Cell are not reported.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("AuditFixture"), std::string::npos);
    EXPECT_NE(problems[0].find("tests/engine/reflection/AuditFixture.h"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("member '_forgotten' is not reflected"), std::string::npos) << problems[0];
}

// Guards the real types: a member added to a header without a matching line in Reflect makes this
// fail.
TEST(ReflectedFieldAudit, EngineAndTestTypesReflectEveryMember) {
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    RegisterTestTypes(registry);
    EXPECT_EQ(ReflectedFieldAudit::Check(registry), Names{});
    EXPECT_EQ(registry.UnregisteredTargets(), Names{});
}

TEST(ReflectedFieldAudit, ATypeWithoutAReadableHeaderIsAProblem) {
    // A struct local to this test has no header, and the audit has to report that rather than pass
    // the type unchecked. No other type is registered, so it is the sole problem.
    struct Hidden : Component {};
    TypeRegistry registry;
    registry.Register<Hidden>("Hidden");
    const auto problems = ReflectedFieldAudit::Check(registry);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot read the header"), std::string::npos) << problems[0];
}

} // namespace
} // namespace engine::testing
