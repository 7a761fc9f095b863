#include "cli/CliCommand.h"

namespace sarvello::cli {

// Each command lives in the file of its area; this table is the only place that lists them.
int runInfo(const QStringList& args);
int runDraws(const QStringList& args);
int runImportCsv(const QStringList& args);
int runParse(const QStringList& args);
int runUpdate(const QStringList& args);
int runWheel(const QStringList& args);
int runList(const QStringList& args);
int runMetrics(const QStringList& args);
int runReduce(const QStringList& args);
int runType(const QStringList& args);
int runSmartPick(const QStringList& args);
int runColdPick(const QStringList& args);
int runStats(const QStringList& args);
int runGolden(const QStringList& args);
int runCurve(const QStringList& args);
int runProbability(const QStringList& args);
#ifdef SARVELLO_CLI_CHARTS
int runTrend(const QStringList& args);
#endif

const std::vector<CliCommand>& commands()
{
    static const std::vector<CliCommand> table = {
        {"type", "type new NAME --kind K [--pool P] [--main N] [--special 0|1] [--dir DIR] | type list [--dir DIR]",
            "new: creates the data file of a new lottery type as the type dialog does (kinds 0..5: 乐透型, 双色球,\n"
            "传统型, 金银彩, 两步彩, 超级大乐透; kinds 1, 3, 4 and 5 fix their numbers) and prints its path. The\n"
            "file name is the name without \\ / : * ? \" < > |, with (1), (2), ... when it is taken.\n"
            "list: the valid types of the data directory by name, each with its numbers and file name.\n"
            "DIR is the data directory, the program's Data folder unless given.",
            runType},
        {"info", "info FILE.vrd [--json]",
            "Checks the header and prints the type record, the derived flags, the update sources and the counts.",
            runInfo},
        {"draws", "draws FILE.vrd [--csv|--json]", "Prints the draws of a data file in file order.", runDraws},
        {"import-csv", "import-csv FILE.vrd IN.csv",
            "Merges draws from a CSV file (the columns of 'draws --csv') into the data file and saves it safely.\n"
            "Identical draws are dropped, differing draws of the same issue replace the stored one.",
            runImportCsv},
        {"wheel",
            "wheel info [--table FILE] | wheel lookup V K T [--table FILE] | "
            "wheel build DIR --out FILE --maxv V --minv V --maxk K --maxt T",
            "info: the header and every wheel of a wheel table (whls.vrw beside the program unless --table).\n"
            "lookup: the blocks of the wheel C(V,K,T) as JSON.\n"
            "build: reads the text block file of every listed C(V,K,T) from DIR and writes the table safely; rows\n"
            "without a good file keep their blocks from the table being replaced.",
            runWheel},
        {"metrics", "metrics FILE.vrd N1 N2 ... [--bankers B1,B2] [--window K]",
            "Prints every measure of the combination against the type's history as JSON, one key per measure (the\n"
            "zone, remainder and spacing rows at the pages' starting values; the largest repeat over the last K "
            "draws,\n"
            "50 unless --window).",
            runMetrics},
        {"reduce",
            "reduce FILE.vrd --numbers LIST [--bankers LIST] [--specials LIST] --k K [--t T] "
            "[--positions \"1,2|3,4|5\"] [--filters FILE.ini] [--table FILE] [--list]",
            "Generates the combinations as the number-set panels do (T defaults to K; positional types take\n"
            "--positions), runs the filters of the INI file once and prints the count, the bet multiplier, the\n"
            "survivors (-1: nothing removed), the shown count and the step as JSON; --list adds every result row.",
            runReduce},
        {"smartpick", "smartpick FILE.vrd --numbers LIST [--specials LIST] --count M [--k K] [--seed S]",
            "Draws M bets (1..1000) at random from every K-number combination of the numbers, each with one special\n"
            "drawn from LIST, and prints the count and the bets as JSON. The same seed gives the same bets; a refusal\n"
            "prints its message on standard error.",
            runSmartPick},
        {"coldpick", "coldpick FILE.vrd --window D --rule PERCENT [--k K]",
            "Selects the numbers drawn rarely in the last D draws (10, 20, 30, 50, 100) with the margin PERCENT (0, "
            "10,\n"
            "20, 30, 50) below the mean, and prints them with every K-number combination of them as JSON.",
            runColdPick},
        {"stats", "stats FILE.vrd [--special] [--window N] [--next \"N1 N2 ... [+ S]\"]",
            "Prints the numeric statistics of every draw as JSON: 'rows' in the history list's order (the measures,\n"
            "the repeat and run slots, -1 for empty, and the texts of the list's columns), 'next' for the numbers of\n"
            "--next when they are a whole draw (else null) and 'summary', the counts per number over the last N\n"
            "draws (every draw unless --window). --special counts the special number too.",
            runStats},
        {"golden", "golden FILE.vrd [--next \"N1 ... [+ S]\"] [--seed S]",
            "Prints the golden section chart as JSON: for every draw ('rows', in the history list's order) and for "
            "the\n"
            "next draw ('next') the shift and 'order', the number shown in each column. The next row's order follows\n"
            "from the draws alone; --next and --seed are checked and accepted as the curve command takes them.",
            runGolden},
        {"curve", "curve FILE.vrd [--next \"N1 ... [+ S]\"] [--zoom Z] [--seed S]",
            "Prints the curve trajectories as JSON: the sample count N, the selection (--next completed at random as "
            "the\n"
            "curve view completes it; --seed S starts the random source at S), and per main position and for the\n"
            "special number the samples, the curve's value at each sample and at every point the view evaluates at\n"
            "zoom Z (1..10, 4 unless given), rounded to four decimals.",
            runCurve},
        {"probability", "probability FILE.vrd [--window N] [--special]",
            "Prints how often each pool number was drawn over the last N draws (every draw unless --window) as JSON:\n"
            "'total' per number, 'positions' per main position and 'special', the counts as the special number (only\n"
            "with --special, which also adds them to the totals).",
            runProbability},
#ifdef SARVELLO_CLI_CHARTS
        {"trend", "trend FILE.vrd OUT.png [--last N] [--omission]",
            "Draws the trend chart of the type as the trend view shows it, every draw or the last N, with the\n"
            "starting zones and an empty next-draw row, and writes it as a PNG file; --omission adds the omission\n"
            "figures.",
            runTrend},
#endif
        {"parse", "parse FILE.vrd --format TEXT PAGE",
            "Reads a saved page with an import format against the type's draws and prints the draws it would add or "
            "change, then their count. Writes nothing.",
            runParse},
        {"update", "update FILE.vrd...",
            "Updates the types from their update sources and writes each finished type back, printing the log and the "
            "total.",
            runUpdate},
        {"list",
            "list info FILE.qd | export FILE.qd OUT.txt --type FILE.vrd | import IN.txt OUT.qd --type FILE.vrd | check "
            "FILE.qd --type FILE.vrd --issue N | pdf FILE.qd OUT.pdf --type FILE.vrd",
            "Purchase lists: counts of a file, the text export and import, the prize check against a draw (one line "
            "per bet: bet, hits, winning numbers, in the check's order), and the printed pages as a PDF file on A4 "
            "(prints the page count as 'pages N').",
            runList},
    };
    return table;
}

} // namespace sarvello::cli
