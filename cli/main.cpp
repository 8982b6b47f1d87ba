// equipgeom-calc: the calculators of the windows, without windows. One case from the command
// line, or every row of a CSV table, each on a fresh window, printing the fields as the
// window shows them after a click of 计算.

#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/calculators.h"
#include "cli/report.h"
#include "cli/textinput.h"
#include "core/calcerror.h"

namespace {

constexpr std::string_view kProgram = "equipgeom-calc";

constexpr std::string_view kUsage =
    "Usage: equipgeom-calc CALC [FIELD=TEXT...] [--json | --format FORMAT]\n"
    "       equipgeom-calc CALC --csv FILE [FIELD=TEXT...] [--format FORMAT] [--bom]\n"
    "       equipgeom-calc list [CALC]\n";

void printError(std::string_view message) {
    std::fprintf(stderr,
                 "%.*s: %.*s\n",
                 static_cast<int>(kProgram.size()),
                 kProgram.data(),
                 static_cast<int>(message.size()),
                 message.data());
}

int usageError(std::string_view message) {
    printError(message);
    std::fprintf(stderr,
                 "%.*sRun equipgeom-calc --help for more.\n",
                 static_cast<int>(kUsage.size()),
                 kUsage.data());
    return 2;
}

void print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::string calculatorList() {
    int nameWidth = 0, aliasWidth = 0;
    for (const cli::Calculator& calculator : cli::calculators()) {
        nameWidth = std::max(nameWidth, cli::displayWidth(calculator.name));
        aliasWidth = std::max(aliasWidth, cli::displayWidth(calculator.alias));
    }
    std::string text;
    for (const cli::Calculator& calculator : cli::calculators()) {
        cli::appendPadded(text, calculator.name, nameWidth + 2);
        cli::appendPadded(text, calculator.alias, aliasWidth + 2);
        text += calculator.title + "\n";
    }
    return text;
}

std::string fieldList(const cli::Calculator& calculator) {
    const std::vector<cli::FieldUse> uses = cli::fieldUses(calculator);
    int nameWidth = 0, captionWidth = 0;
    for (const cli::CalculatorField& field : calculator.fields) {
        nameWidth = std::max(nameWidth, cli::displayWidth(field.name));
        captionWidth = std::max(captionWidth, cli::displayWidth(field.caption));
    }
    std::string text = calculator.title + " (" + std::string(calculator.name) + ", " +
                       std::string(calculator.alias) + ")\n";
    for (size_t i = 0; i < calculator.fields.size(); ++i) {
        const cli::CalculatorField& field = calculator.fields[i];
        cli::appendPadded(text, field.name, nameWidth + 2);
        cli::appendPadded(text, field.caption, captionWidth + 2);
        std::string use = uses[i].reads ? "reads" : "";
        if (uses[i].writes) use += use.empty() ? "writes" : ", writes";
        if (*field.initial) {
            use += std::string(use.empty() ? "" : "; ") + "starts as \"" + field.initial + "\"";
        }
        text += use + "\n";
    }
    return text;
}

std::string helpFooter() {
    std::string calculators;
    const std::string list = calculatorList();
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\n', at);
        calculators += "  " + list.substr(at, end + 1 - at);
        at = end + 1;
    }
    return "Calculators (CALC is a name or an alias):\n" + calculators +
           "\n"
           "Cases:\n"
           "  FIELD is a field of the calculator's window; `equipgeom-calc list CALC` names\n"
           "  them. Each case starts from a freshly opened window: the given texts are set,\n"
           "  the calculation runs as a click of 计算 does, and the fields are printed as the\n"
           "  window shows them then, normalized inputs and results alike.\n"
           "\n"
           "Tables:\n"
           "  With --csv, the first line of FILE names fields (and any other columns, which\n"
           "  pass through), and each further line is one case. The same table comes out, its\n"
           "  field columns refilled, the other fields of the calculator appended, and a\n"
           "  column \"error\" naming the failure, empty when the row succeeded. FILE may be\n"
           "  UTF-8, with or without a byte-order mark, or GB18030/GBK; the output is UTF-8,\n"
           "  with a mark when FILE had one or was GB18030, or with --bom. A summary goes to\n"
           "  standard error.\n"
           "\n"
           "Examples:\n"
           "  equipgeom-calc tt d=1000 bh=10 h=2000\n"
           "\n"
           "  equipgeom-calc nozzle-shell --csv nozzles.csv d=2000 ttbh=12 > lengths.csv\n"
           "\n"
           "Exit status:\n"
           "  0  every case was computed\n"
           "  1  a calculation failed\n"
           "  2  the command line or the table cannot be read";
}

struct Arguments {
    std::string calculator;
    std::vector<std::string> texts;
    std::string csv;
    std::string format;
    bool json = false;
    bool bom = false;
    bool list = false;
    std::string listed;
};

// The given texts, checked against the calculator's fields.
std::vector<cli::Given> givenTexts(const cli::Calculator& calculator,
                                   const std::vector<std::string>& texts) {
    std::vector<cli::Given> given;
    for (const std::string& argument : texts) {
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::invalid_argument("expected FIELD=TEXT, got \"" + argument + "\"");
        }
        const std::string name = argument.substr(0, equals);
        const cli::CalculatorField* field = calculator.field(name);
        if (!field) {
            std::string names;
            for (const cli::CalculatorField& each : calculator.fields) {
                names += std::string(names.empty() ? "" : " ") + each.name;
            }
            throw std::invalid_argument(std::string(calculator.name) + " has no field \"" + name +
                                        "\" (its fields: " + names + ")");
        }
        const int index = static_cast<int>(field - calculator.fields.data());
        for (const cli::Given& earlier : given) {
            if (earlier.field == index) throw std::invalid_argument(name + " is given twice");
        }
        given.push_back({index, argument.substr(equals + 1)});
    }
    return given;
}

int runOne(const cli::Calculator& calculator,
           const std::vector<cli::Given>& given,
           cli::Format format,
           bool bom) {
    cli::WindowFields fields(*calculator.window);
    for (const cli::Given& each : given) {
        fields.setAt(calculator.fields[each.field].index, each.text);
    }
    const auto failure = cli::calculate(calculator, fields);
    {
        cli::Output out(stdout);
        const cli::Columns none = cli::Columns::match(calculator, {});
        cli::Report::make(format, out, calculator, none, false, bom)->add({fields, failure});
    }
    if (!failure) return 0;
    std::fprintf(stderr, "%s\n", core::failureMessage(*failure).c_str());
    return 1;
}

int runTable(const cli::Calculator& calculator,
             const std::vector<cli::Given>& given,
             const std::string& path,
             cli::Format format,
             bool bom) {
    int fd = 0;
    if (path != "-") {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            printError("cannot read " + path + ": " + std::strerror(errno));
            return 2;
        }
    }
    cli::FileSource source(fd);
    cli::BatchResult result;
    {
        cli::Output out(stdout);
        result = cli::runBatch(calculator, source, out, {format, bom, given});
    }
    if (fd != 0) close(fd);
    // Without a single row there is nothing to sum up.
    const std::string summary =
        result.rows > 0 || !result.error ? cli::summary(calculator, result) : "";
    for (size_t at = 0; at < summary.size();) {
        const size_t end = summary.find('\n', at);
        printError(std::string_view(summary).substr(at, end - at));
        at = end + 1;
    }
    if (result.error) {
        printError((path == "-" ? "standard input" : path) + ": " + *result.error);
        return 2;
    }
    return result.failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Runs the calculators of equipgeom without windows: one case from the command line,\n"
        "or every row of a CSV table, printing each field as the window shows it.",
        std::string(kProgram)};
    Arguments arguments;
    app.add_option("CALC", arguments.calculator, "the calculator (see below)");
    app.add_option("FIELD=TEXT",
                   arguments.texts,
                   "a field's text; with --csv, a text for every row that the row may replace");
    app.add_option("--csv", arguments.csv, "read the cases from a CSV table (- for standard input)")
        ->type_name("FILE");
    auto* format = app.add_option("--format",
                                  arguments.format,
                                  "text (one field a line, the default for one case), json (one "
                                  "object a case) or csv (the default for a table)")
                       ->type_name("FORMAT")
                       ->check(CLI::IsMember({"text", "json", "csv"}));
    app.add_flag("--json", arguments.json, "the same as --format json")->excludes(format);
    app.add_flag("--bom",
                 arguments.bom,
                 "start CSV output with a byte-order mark, for spreadsheet programs");
    app.set_version_flag("--version", std::string(kProgram) + " " + EQUIPGEOM_VERSION);
    CLI::App* list = app.add_subcommand("list", "list the calculators, or one calculator's fields");
    list->add_option("CALC", arguments.listed, "the calculator");
    app.footer(helpFooter());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);  // --help, --version
        return usageError(error.what());
    }

    if (*list) {
        if (!arguments.calculator.empty()) return usageError("list takes one calculator");
        if (arguments.listed.empty()) {
            print(calculatorList());
            return 0;
        }
        const cli::Calculator* calculator = cli::findCalculator(arguments.listed);
        if (!calculator) return usageError("no calculator \"" + arguments.listed + "\"");
        print(fieldList(*calculator));
        return 0;
    }

    if (arguments.calculator.empty()) return usageError("no calculator given");
    const cli::Calculator* calculator = cli::findCalculator(arguments.calculator);
    if (!calculator) {
        return usageError("no calculator \"" + arguments.calculator +
                          "\" (equipgeom-calc list names them)");
    }
    std::vector<cli::Given> given;
    try {
        given = givenTexts(*calculator, arguments.texts);
    } catch (const std::invalid_argument& error) {
        return usageError(error.what());
    }

    const bool table = !arguments.csv.empty();
    cli::Format chosen = table ? cli::Format::Csv : cli::Format::Text;
    if (arguments.json || arguments.format == "json") chosen = cli::Format::Json;
    if (arguments.format == "text") chosen = cli::Format::Text;
    if (arguments.format == "csv") chosen = cli::Format::Csv;

    if (table) return runTable(*calculator, given, arguments.csv, chosen, arguments.bom);
    return runOne(*calculator, given, chosen, arguments.bom);
}
