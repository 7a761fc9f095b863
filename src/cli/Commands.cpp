#include "cli/CliCommand.h"

using namespace Qt::StringLiterals;

namespace sarvello::cli {

// Each command lives in the file of its area; this table is the only place that lists them, with their options and
// the number of their positional arguments. A command that reads a data file takes it first.
int runTypeNew(const Call& call);
int runTypeList(const Call& call);
int runInfo(const Call& call);
int runDraws(const Call& call);
int runImportCsv(const Call& call);
int runParse(const Call& call);
int runUpdate(const Call& call);
int runWheelInfo(const Call& call);
int runWheelLookup(const Call& call);
int runWheelBuild(const Call& call);
int runListInfo(const Call& call);
int runListExport(const Call& call);
int runListImport(const Call& call);
int runListCheck(const Call& call);
int runListPdf(const Call& call);
int runMetrics(const Call& call);
int runReduce(const Call& call);
int runSmartPick(const Call& call);
int runColdPick(const Call& call);
int runStats(const Call& call);
int runGolden(const Call& call);
int runCurve(const Call& call);
int runProbability(const Call& call);
#ifdef SARVELLO_CLI_CHARTS
int runTrend(const Call& call);
#endif

const std::vector<CliCommand>& commands()
{
    static const std::vector<CliCommand> table = {
        {.name = "type",
            .subcommands = {
                {.name = "new",
                    .usage = "NAME --kind K [--pool P] [--main N] [--special 0|1] [--dir DIR]",
                    .help = "Creates the data file of a new lottery type as the type dialog does (kinds 0..5: 乐透型,\n"
                            "双色球, 传统型, 金银彩, 两步彩, 超级大乐透; kinds 1, 3, 4 and 5 fix their numbers) and\n"
                            "prints its path. The file name is the name without \\ / : * ? \" < > |, with (1), (2), ...\n"
                            "when it is taken. DIR is the data directory, the program's Data folder unless given.",
                    .run = runTypeNew,
                    .options = {u"--kind"_s, u"--pool"_s, u"--main"_s, u"--special"_s, u"--dir"_s},
                    .required = {u"--kind"_s},
                    .minArgs = 1,
                    .maxArgs = 1},
                {.name = "list",
                    .usage = "[--dir DIR]",
                    .help = "The valid types of the data directory by name, each with its numbers and file name.\n"
                            "DIR is the data directory, the program's Data folder unless given.",
                    .run = runTypeList,
                    .options = {u"--dir"_s}},
            }},
        {.name = "info",
            .usage = "FILE.vrd [--json]",
            .help = "Checks the header and prints the type record, the derived flags, the update sources and the counts.",
            .run = runInfo,
            .flags = {u"--json"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "draws",
            .usage = "FILE.vrd [--csv|--json]",
            .help = "Prints the draws of a data file in file order.",
            .run = runDraws,
            .flags = {u"--csv"_s, u"--json"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "import-csv",
            .usage = "FILE.vrd IN.csv",
            .help = "Merges draws from a CSV file (the columns of 'draws --csv') into the data file and saves it safely.\n"
                    "Identical draws are dropped, differing draws of the same issue replace the stored one.",
            .run = runImportCsv,
            .minArgs = 2,
            .maxArgs = 2},
        {.name = "wheel",
            .subcommands = {
                {.name = "info",
                    .usage = "[--table FILE.vrw]",
                    .help = "The header and every wheel of a wheel table (whls.vrw beside the program unless --table).",
                    .run = runWheelInfo,
                    .options = {u"--table"_s}},
                {.name = "lookup",
                    .usage = "V K T [--table FILE.vrw]",
                    .help = "The blocks of the wheel C(V,K,T) as JSON.",
                    .run = runWheelLookup,
                    .options = {u"--table"_s},
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "build",
                    .usage = "FILE.vrw DIR --maxv V --minv V --maxk K --maxt T",
                    .help = "Reads the text block file of every listed C(V,K,T) from DIR and writes the table FILE.vrw\n"
                            "safely; rows without a good file keep their blocks from the table being replaced.",
                    .run = runWheelBuild,
                    .options = {u"--maxv"_s, u"--minv"_s, u"--maxk"_s, u"--maxt"_s},
                    .required = {u"--maxv"_s, u"--minv"_s, u"--maxk"_s, u"--maxt"_s},
                    .minArgs = 2,
                    .maxArgs = 2},
            }},
        {.name = "metrics",
            .usage = "FILE.vrd N1 N2 ... [--bankers B1,B2] [--window K]",
            .help = "Prints every measure of the combination against the type's history as JSON, one key per measure\n"
                    "(the zone, remainder and spacing rows at the pages' starting values; the largest repeat over the\n"
                    "last K draws, 50 unless --window).",
            .run = runMetrics,
            .options = {u"--bankers"_s, u"--window"_s},
            .minArgs = 2,
            .maxArgs = -1},
        {.name = "reduce",
            .usage = "FILE.vrd --numbers LIST [--bankers LIST] [--specials LIST] --k K [--t T] "
                     "[--positions \"1,2|3,4|5\"] [--filters FILE.ini] [--table FILE.vrw] [--list]",
            .help = "Generates the combinations as the number-set panels do (T defaults to K; positional types take\n"
                    "--positions), runs the filters of the INI file once and prints the count, the bet multiplier, the\n"
                    "survivors (-1: nothing removed), the shown count and the step as JSON; --list adds every result\n"
                    "row.",
            .run = runReduce,
            .options = {u"--numbers"_s, u"--bankers"_s, u"--specials"_s, u"--k"_s, u"--t"_s, u"--positions"_s, u"--filters"_s, u"--table"_s},
            .flags = {u"--list"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "smartpick",
            .usage = "FILE.vrd --numbers LIST [--specials LIST] --count M [--k K] [--seed S]",
            .help = "Draws M bets (1..1000) at random from every K-number combination of the numbers, each with one\n"
                    "special drawn from LIST, and prints the count and the bets as JSON. The same seed gives the same\n"
                    "bets; a refusal prints its message on standard error.",
            .run = runSmartPick,
            .options = {u"--numbers"_s, u"--specials"_s, u"--count"_s, u"--k"_s, u"--seed"_s},
            .required = {u"--count"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "coldpick",
            .usage = "FILE.vrd --window D --rule PERCENT [--k K]",
            .help = "Selects the numbers drawn rarely in the last D draws (10, 20, 30, 50, 100) with the margin PERCENT\n"
                    "(0, 10, 20, 30, 50) below the mean, and prints them with every K-number combination of them as\n"
                    "JSON.",
            .run = runColdPick,
            .options = {u"--window"_s, u"--rule"_s, u"--k"_s},
            .required = {u"--window"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "stats",
            .usage = "FILE.vrd [--special] [--window N] [--next \"N1 N2 ... [+ S]\"]",
            .help = "Prints the numeric statistics of every draw as JSON: 'rows' in the history list's order (the\n"
                    "measures, the repeat and run slots, -1 for empty, and the texts of the list's columns), 'next' for\n"
                    "the numbers of --next when they are a whole draw (else null) and 'summary', the counts per number\n"
                    "over the last N draws (every draw unless --window). --special counts the special number too.",
            .run = runStats,
            .options = {u"--window"_s, u"--next"_s},
            .flags = {u"--special"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "golden",
            .usage = "FILE.vrd [--next \"N1 ... [+ S]\"] [--seed S]",
            .help = "Prints the golden section chart as JSON: for every draw ('rows', in the history list's order) and\n"
                    "for the next draw ('next') the shift and 'order', the number shown in each column. The next row's\n"
                    "order follows from the draws alone; --next and --seed are checked and accepted as the curve\n"
                    "command takes them.",
            .run = runGolden,
            .options = {u"--next"_s, u"--seed"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "curve",
            .usage = "FILE.vrd [--next \"N1 ... [+ S]\"] [--zoom Z] [--seed S]",
            .help = "Prints the curve trajectories as JSON: the sample count N, the selection (--next completed at\n"
                    "random as the curve view completes it; --seed S starts the random source at S), and per main\n"
                    "position and for the special number the samples, the curve's value at each sample and at every\n"
                    "point the view evaluates at zoom Z (1..10, 4 unless given), rounded to four decimals.",
            .run = runCurve,
            .options = {u"--next"_s, u"--zoom"_s, u"--seed"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "probability",
            .usage = "FILE.vrd [--window N] [--special]",
            .help = "Prints how often each pool number was drawn over the last N draws (every draw unless --window) as\n"
                    "JSON: 'total' per number, 'positions' per main position and 'special', the counts as the special\n"
                    "number (only with --special, which also adds them to the totals).",
            .run = runProbability,
            .options = {u"--window"_s},
            .flags = {u"--special"_s},
            .minArgs = 1,
            .maxArgs = 1},
#ifdef SARVELLO_CLI_CHARTS
        {.name = "trend",
            .usage = "FILE.vrd OUT.png [--last N] [--omission]",
            .help = "Draws the trend chart of the type as the trend view shows it, every draw or the last N, with the\n"
                    "starting zones and an empty next-draw row, and writes it as a PNG file; --omission adds the\n"
                    "omission figures.",
            .run = runTrend,
            .options = {u"--last"_s},
            .flags = {u"--omission"_s},
            .minArgs = 2,
            .maxArgs = 2,
            .gui = true},
#endif
        {.name = "parse",
            .usage = "FILE.vrd PAGE --format TEXT",
            .help = "Reads a saved page with an import format against the type's draws and prints the draws it would\n"
                    "add or change, then their count. Writes nothing.",
            .run = runParse,
            .options = {u"--format"_s},
            .required = {u"--format"_s},
            .minArgs = 2,
            .maxArgs = 2},
        {.name = "update",
            .usage = "FILE.vrd...",
            .help = "Updates the types from their update sources and writes each finished type back, printing the log\n"
                    "and the total. A file that cannot be read is named on standard error and skipped; the exit code\n"
                    "is then 1.",
            .run = runUpdate,
            .minArgs = 1,
            .maxArgs = -1},
        {.name = "list",
            .subcommands = {
                {.name = "info",
                    .usage = "FILE.qd",
                    .help = "The counts of a purchase list file.",
                    .run = runListInfo,
                    .minArgs = 1,
                    .maxArgs = 1},
                {.name = "export",
                    .usage = "FILE.vrd FILE.qd OUT.txt",
                    .help = "Writes the bets of a purchase list of the type as the text export does.",
                    .run = runListExport,
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "import",
                    .usage = "FILE.vrd IN.txt OUT.qd",
                    .help = "Reads the bets of a text file for the type and saves them as a purchase list file.",
                    .run = runListImport,
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "check",
                    .usage = "FILE.vrd FILE.qd --issue N",
                    .help = "Checks the purchase list against the draw of issue N: one line per bet (bet, hits, winning\n"
                            "numbers), in the check's order.",
                    .run = runListCheck,
                    .options = {u"--issue"_s},
                    .required = {u"--issue"_s},
                    .minArgs = 2,
                    .maxArgs = 2},
                {.name = "pdf",
                    .usage = "FILE.vrd FILE.qd OUT.pdf",
                    .help = "Prints the purchase list as a PDF file on A4 and prints the page count as 'pages N'.",
                    .run = runListPdf,
                    .minArgs = 3,
                    .maxArgs = 3,
                    .gui = true},
            }},
    };
    return table;
}

} // namespace sarvello::cli
