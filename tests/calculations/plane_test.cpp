// The sector and segment calculations on plain map fields: the order of their writes, which
// the window cannot show, also up to a failure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calcerror.h"
#include "core/fields.h"
#include "plane/plane.h"

namespace {

using Writes = std::vector<std::string>;

core::MapFields sectorFields(const char* r, const char* alpha) {
    return core::MapFields{{"r1", r}, {"a1", alpha}, {"s1", " "}, {"l1", ""}, {"c1", ""}};
}

core::MapFields segmentFields(const char* r, const char* h) {
    return core::MapFields{{"r2", r}, {"h", h}, {"s2", ""}, {"l2", ""}, {"c2", ""}};
}

TEST(Sector, NormalizesThenWritesAreaArcChord) {
    core::MapFields fields = sectorFields("200mm", "90°");
    plane::calculateSector(fields);
    EXPECT_EQ(fields.writes(),
              (Writes{"r1=200", "a1=90", "s1=31415.9", "l1=314.159", "c1=282.842524837423"}));
}

TEST(Sector, AreaOverflowWritesOnlyTheNormalizedInputs) {
    core::MapFields fields = sectorFields("1e200", "90");
    try {
        plane::calculateSector(fields);
        ADD_FAILURE() << "no failure";
    } catch (const core::CalcError& error) {
        EXPECT_EQ(error.kind(), core::CalcErrorKind::Overflow);
    }
    EXPECT_EQ(fields.writes(), (Writes{"r1=1E+200", "a1=90"}));
}

struct SegmentCase {
    const char* what;
    const char* r;
    const char* h;
    Writes writes;
};

// Minor: chord, arc, area. Major: the same first pass (negative arc and area), then the
// area and the arc with the whole circle added. Half circle: area, chord, arc.
TEST(Segment, WritesInTheOrderOfItsCase) {
    const SegmentCase cases[] = {
        {"minor",
         "100",
         "20",
         {"r2=100", "h=20", "c2=120", "l2=128.700221758657", "s2=1635.01108793285"}},
        {"major",
         "100",
         "180",
         {"r2=100",
          "h=180",
          "c2=120",
          "l2=-128.700221758657",
          "s2=-1635.01108793285",
          "s2=29780.8889120671",
          "l2=499.617778241343"}},
        {"major, negative R",
         "-5",
         "-1",
         {"r2=-5",
          "h=-1",
          "c2=6",
          "l2=6.43501108793284",
          "s2=-4.0875277198321",
          "s2=74.4522222801679",
          "l2=-24.9808889120672"}},
        {"half circle", "100", "100", {"r2=100", "h=100", "s2=15707.95", "c2=200", "l2=314.159"}},
        {"half circle, empty", "", "", {"r2=0", "h=0", "s2=0", "c2=0", "l2=0"}},
    };
    for (const SegmentCase& c : cases) {
        core::MapFields fields = segmentFields(c.r, c.h);
        plane::calculateSegment(fields);
        EXPECT_EQ(fields.writes(), c.writes) << c.what;
    }
}

struct FailureCase {
    const char* what;
    const char* r;
    const char* h;
    core::CalcErrorKind kind;
    Writes writes;  // before the failure
};

TEST(Segment, FailureStopsAfterTheWritesBeforeIt) {
    const FailureCase cases[] = {
        {"R - h out of range",
         "1e308",
         "-1e308",
         core::CalcErrorKind::Overflow,
         {"r2=1E+308", "h=-1E+308"}},
        {"root of a negative",
         "100",
         "-20",
         core::CalcErrorKind::InvalidArgument,
         {"r2=100", "h=-20"}},
        {"area out of range",
         "1e300",
         "1",
         core::CalcErrorKind::Overflow,
         {"r2=1E+300", "h=1", "c2=2.82842712474619E+150", "l2=2.82842712474619E+150"}},
        {"whole circle out of range",
         "1e200",
         "2e200",
         core::CalcErrorKind::Overflow,
         {"r2=1E+200", "h=2E+200", "c2=0", "l2=0", "s2=0"}},
        {"half circle out of range",
         "1e200",
         "1e200",
         core::CalcErrorKind::Overflow,
         {"r2=1E+200", "h=1E+200"}},
    };
    for (const FailureCase& c : cases) {
        core::MapFields fields = segmentFields(c.r, c.h);
        try {
            plane::calculateSegment(fields);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const core::CalcError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.what;
        }
        EXPECT_EQ(fields.writes(), c.writes) << c.what;
    }
}

}  // namespace
