// The two bent-nozzle calculations on map fields: the order of their writes, which the
// windows cannot show, and where a failure stops them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calcerror.h"
#include "core/fields.h"
#include "vessel/vessel.h"

namespace {

using Writes = std::vector<std::string>;

struct Case {
    const char* what;
    void (*run)(core::Fields&);
    core::MapFields::Texts texts;
    Writes writes;  // every write, in order
    bool fails;     // ends in InvalidArgument after the writes
};

const Case kCases[] = {
    {"ftwg, inputs rewritten in their order, then length, then weight",
     vessel::calculateBentNozzle,
     {{"d", "1000mm"},
      {"bh", "abc"},
      {"h", "25"},
      {"jgd", "57"},
      {"jgbh", "3.50"},
      {"h1", "700"},
      {"l", "8e2"},
      {"r", "150"},
      {"h2", "100"},
      {"e", "200"},
      {"jgcd", "old"},
      {"jgzl", "old"}},
     {"d=1000",
      "bh=0",
      "jgd=57",
      "jgbh=3.5",
      "h=25",
      "r=150",
      "h1=700",
      "h2=100",
      "l=800",
      "e=200",
      "jgcd=888.252576462799",
      "jgzl=4.10182818421043"},
     false},
    {"ftwg, the depth fails after the rewriting and writes no result",
     vessel::calculateBentNozzle,
     {{"d", "1000"},
      {"bh", ""},
      {"h", ""},
      {"jgd", "57"},
      {"jgbh", ""},
      {"h1", ""},
      {"l", ""},
      {"r", ""},
      {"h2", ""},
      {"e", "472"},
      {"jgcd", "old"},
      {"jgzl", "old"}},
     {"d=1000", "bh=0", "jgd=57", "jgbh=0", "h=0", "r=0", "h1=0", "h2=0", "l=0", "e=472"},
     true},
    {"wgwg, inputs rewritten in their order, then length, then weight",
     vessel::calculateBentPipe,
     {{"d", "1600mm"},
      {"bh", "abc"},
      {"jgd", "57"},
      {"jgbh", "3.50"},
      {"l", "9e2"},
      {"h", "1200"},
      {"r", "150"},
      {"h1", "100"},
      {"e", "200"},
      {"jgl", "old"},
      {"jgzl", "old"}},
     {"d=1600",
      "bh=0",
      "jgd=57",
      "jgbh=3.5",
      "e=200",
      "h=1200",
      "h1=100",
      "r=150",
      "l=900",
      "jgl=968.94622973773",
      "jgzl=4.47446037246492"},
     false},
    {"wgwg, the height fails after the rewriting and writes no result",
     vessel::calculateBentPipe,
     {{"d", "1600"},
      {"bh", ""},
      {"jgd", "57"},
      {"jgbh", ""},
      {"l", ""},
      {"h", ""},
      {"r", ""},
      {"h1", ""},
      {"e", "-829"},
      {"jgl", "old"},
      {"jgzl", "old"}},
     {"d=1600", "bh=0", "jgd=57", "jgbh=0", "e=-829", "h=0", "h1=0", "r=0", "l=0"},
     true},
};

TEST(BentNozzles, WriteInOrderAndStopAtAFailure) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        core::MapFields fields(c.texts);
        if (c.fails) {
            try {
                c.run(fields);
                ADD_FAILURE() << "no error";
            } catch (const core::CalcError& error) {
                EXPECT_EQ(error.kind(), core::CalcErrorKind::InvalidArgument);
            }
        } else {
            c.run(fields);
        }
        EXPECT_EQ(fields.writes(), c.writes);
    }
}

}  // namespace
