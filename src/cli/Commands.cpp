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

const std::vector<CliCommand>& commands()
{
    static const std::vector<CliCommand> table = {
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
        {"parse", "parse FILE.vrd --format TEXT PAGE", "Reads a saved page with an import format against the type's draws and prints the draws it would add or change, then their count. Writes nothing.", runParse},
        {"update", "update FILE.vrd...", "Updates the types from their update sources and writes each finished type back, printing the log and the total.", runUpdate},
        {"list", "list info FILE.qd | export FILE.qd OUT.txt --type FILE.vrd | import IN.txt OUT.qd --type FILE.vrd | check FILE.qd --type FILE.vrd --issue N", "Purchase lists: counts of a file, the text export and import, and the prize check against a draw (one line per bet: bet, hits, winning numbers, in the check's order).", runList},
    };
    return table;
}

} // namespace sarvello::cli
