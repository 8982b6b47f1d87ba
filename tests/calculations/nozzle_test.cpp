// The nozzle calculators on map fields: the order in which they write, which the windows
// cannot show.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/calcerror.h"
#include "core/fields.h"
#include "vessel/vessel.h"

namespace {

using Writes = std::vector<std::string>;

core::MapFields nozzleShellFields(const std::string& jgl) {
    return {{"d", "1000"},
            {"ttbh", "10"},
            {"jgd", "108"},
            {"jgbh", "6"},
            {"jgl", jgl},
            {"jgl1", "700"},
            {"mdjl", "50"},
            {"plzxjl", "100"},
            {"jgcd", ""},
            {"jgzl", ""}};
}

const Writes kShellNormalized{
    "d=1000", "ttbh=10", "jgd=108", "jgbh=6", "jgl1=700", "plzxjl=100", "mdjl=50"};

// The kind of the calculation's failure, or none.
std::optional<core::CalcErrorKind> failure(void (*calculation)(core::Fields&),
                                           core::Fields& fields) {
    try {
        calculation(fields);
    } catch (const core::CalcError& error) {
        return error.kind();
    }
    return std::nullopt;
}

Writes concat(Writes head, const Writes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct ShellCase {
    const char* name;
    const char* jgl;
    Writes after;  // the writes that follow the seven normalizations
};

// Keeps the test's name free of the case's bytes.
void PrintTo(const ShellCase& c, std::ostream* os) { *os << '"' << c.jgl << '"'; }

class NozzleShellWrites : public testing::TestWithParam<ShellCase> {};

// Seven inputs normalized in a fixed order that is not the window's; jgl is never
// written; h1 is written only when jgl is not empty, a single blank included.
TEST_P(NozzleShellWrites, InOrder) {
    core::MapFields fields = nozzleShellFields(GetParam().jgl);
    vessel::calculateNozzleShell(fields);
    EXPECT_EQ(fields.writes(), concat(kShellNormalized, GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    NozzleShellWrites,
    testing::Values(
        ShellCase{"Empty", "", {"jgcd=174.306821575083", "jgzl=2.6307826468258"}},
        ShellCase{"Number",
                  "200",
                  {"jgl1=700.099990001999", "jgcd=174.406811577082", "jgzl=2.6322917785955"}},
        ShellCase{"Blank",
                  " ",
                  {"jgl1=500.099990002", "jgcd=-25.5931884229171", "jgzl=-0.386273557004484"}},
        ShellCase{"NoNumber",
                  "abc",
                  {"jgl1=500.099990002", "jgcd=-25.5931884229171", "jgzl=-0.386273557004484"}}),
    [](const testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

// A step that fails writes nothing and ends the calculation.
TEST(NozzleShell, FailureInTheLengthKeepsTheRewrittenH1) {
    core::MapFields fields = nozzleShellFields("200");
    fields.setText("plzxjl", "460");
    const size_t before = fields.writes().size();
    EXPECT_EQ(failure(vessel::calculateNozzleShell, fields), core::CalcErrorKind::InvalidArgument);
    const Writes written(fields.writes().begin() + before, fields.writes().end());
    EXPECT_EQ(written,
              (Writes{"d=1000",
                      "ttbh=10",
                      "jgd=108",
                      "jgbh=6",
                      "jgl1=700",
                      "plzxjl=460",
                      "mdjl=50",
                      "jgl1=420.227155455452"}));
}

// Seven inputs normalized in the window's order, then the length, then the weight; the
// two heights are never written.
TEST(NozzleHead, WritesInputsThenLengthThenWeight) {
    core::MapFields fields{{"d", " 1000"},
                           {"bh", "10"},
                           {"jgd", "108"},
                           {"jgbh", "6"},
                           {"wscd", "150mm"},
                           {"mfml", "50"},
                           {"pljl", "200"},
                           {"jgcd", "x"},
                           {"jgzl", "y"}};
    vessel::calculateNozzleHead(fields);
    EXPECT_EQ(fields.writes(),
              (Writes{"d=1000",
                      "bh=10",
                      "jgd=108",
                      "jgbh=6",
                      "wscd=150",
                      "mfml=50",
                      "pljl=200",
                      "jgcd=123.834306716868",
                      "jgzl=1.86900972806798"}));
}

TEST(NozzleHead, FailuresOfTheOuterHeight) {
    struct Case {
        const char* bh;
        const char* pljl;
        core::CalcErrorKind kind;
    };
    for (const Case& c : {Case{"-500", "100", core::CalcErrorKind::DivisionByZero},
                          Case{"-500", "0", core::CalcErrorKind::Overflow},
                          Case{"10", "600", core::CalcErrorKind::InvalidArgument}}) {
        core::MapFields fields{{"d", "1000"},
                               {"bh", c.bh},
                               {"jgd", "108"},
                               {"jgbh", "6"},
                               {"wscd", "150"},
                               {"mfml", "50"},
                               {"pljl", c.pljl},
                               {"jgcd", "old"},
                               {"jgzl", "old"}};
        EXPECT_EQ(failure(vessel::calculateNozzleHead, fields), c.kind)
            << "bh " << c.bh << ", pljl " << c.pljl;
        EXPECT_EQ(fields.writes().size(), 7u);
        EXPECT_EQ(fields.text("jgcd"), "old");
    }
}

}  // namespace
