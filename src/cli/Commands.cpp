/*
 * Builds the single static table of CliCommand rows that the dispatcher and needsGui search: first
 * by the command's first word, and for a row with subcommands by the second word. Each row carries
 * the synopsis and the Chinese help text shown for --help, plus the value options, flags and
 * required options passed to the argument parser. It also holds the bounds on positional
 * arguments, which are checked before the row's run function is called. The three group rows
 * (type, wheel, list) have no run function or options of their own. The trend row exists only in
 * builds that define SARVELLO_CLI_CHARTS, and it and list pdf are the only rows marked gui.
 */
#include "cli/CliCommand.h"

using namespace Qt::StringLiterals;

namespace sarvello::cli {

// Each command lives in the file of its area; this table is the only place that lists them, with their options and
// the number of their positional arguments. A command that reads a data file takes it first.
int runTypeNew(const Call& call);
// These functions are defined elsewhere and only declared here. The table stores each one as a
// row's run pointer, so every definition must keep exactly the int(const Call&) signature or the
// link fails.
int runTypeList(const Call& call);
int runInfo(const Call& call);
// The draws row lists --csv and --json as plain flags and allows both together, so choosing
// between them is left to the command itself.
int runDraws(const Call& call);
int runImportCsv(const Call& call);
int runParse(const Call& call);
// update is one of the two rows with maxArgs -1: it takes one data file or more, with no upper
// limit.
int runUpdate(const Call& call);
int runWheelInfo(const Call& call);
int runWheelLookup(const Call& call);
// wheel build requires all four of its value options. Its two positionals are the output table and
// the directory of text matrix files.
int runWheelBuild(const Call& call);
int runListInfo(const Call& call);
int runListExport(const Call& call);
int runListImport(const Call& call);
int runListCheck(const Call& call);
int runListPdf(const Call& call);
// metrics is the other unlimited row. minArgs 2 means the file plus at least one number, so
// "metrics a.vrd 3 9 17" passes the file and three numbers as positionals.
int runMetrics(const Call& call);
int runReduce(const Call& call);
int runSmartPick(const Call& call);
int runColdPick(const Call& call);
int runStats(const Call& call);
int runGolden(const Call& call);
int runCurve(const Call& call);
// probability, like stats, takes --special as a flag and --window as a value option. So "--window
// 20 --special" puts 20 under --window in values and --special in flags.
int runProbability(const Call& call);
#ifdef SARVELLO_CLI_CHARTS
// This is declared under the same guard as the trend row below. Dropping one guard but not the
// other leaves the row naming an undeclared function.
int runTrend(const Call& call);
#endif

// The table is a function-local static, built once on the first call and kept until exit. The
// references handed out, such as Call::command, therefore stay valid for the whole run.
const std::vector<CliCommand>& commands()
{
    // Designated initializers must follow CliCommand's member order (name, usage, help, run,
    // options, flags, required, minArgs, maxArgs, gui, subcommands), and any member left out takes
    // its default. A row without minArgs or maxArgs therefore accepts no positional argument, as
    // with type list and wheel info. Every name in a row's required list also appears in its
    // options list, e.g. --kind for type new. Names need only differ among siblings: info and list
    // occur both at the top level and inside groups.
    static const std::vector<CliCommand> table = {
        {.name = "type",
            .subcommands = {
                {.name = "new",
                    .usage = "NAME --kind K [--pool P] [--main N] [--special 0|1] [--dir DIR]",
                    .help = "按类型对话框的方式新建一个彩票类型的数据文件，并显示它的路径（种类 0..5：乐透型、双色球、\n"
                            "传统型、金银彩、两步彩、超级大乐透；种类 1、3、4、5 的号码是固定的）。文件名是名称去掉\n"
                            "\\ / : * ? \" < > | 后的文字，已有同名文件时加上 (1)、(2)……。DIR 是数据文件夹，\n"
                            "不指定时为程序的 Data 文件夹。",
                    .run = runTypeNew,
                    .options = {u"--kind"_s, u"--pool"_s, u"--main"_s, u"--special"_s, u"--dir"_s},
                    .required = {u"--kind"_s},
                    .minArgs = 1,
                    .maxArgs = 1},
                {.name = "list",
                    .usage = "[--dir DIR]",
                    .help = "数据文件夹中有效的彩票类型，按名称列出，每个类型附有号码设置和文件名。\n"
                            "DIR 是数据文件夹，不指定时为程序的 Data 文件夹。",
                    .run = runTypeList,
                    .options = {u"--dir"_s}},
            }},
        {.name = "info",
            .usage = "FILE.vrd [--json]",
            .help = "检查文件头，显示类型记录、由种类得出的标志、更新地址和各项计数。",
            .run = runInfo,
            .flags = {u"--json"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "draws",
            .usage = "FILE.vrd [--csv|--json]",
            .help = "按文件中的顺序显示数据文件的全部开奖记录。",
            .run = runDraws,
            .flags = {u"--csv"_s, u"--json"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "import-csv",
            .usage = "FILE.vrd IN.csv",
            .help = "把 CSV 文件（各列与“draws --csv”相同）中的开奖记录合并进数据文件，并安全地保存。\n"
                    "完全相同的记录略过，同一期号而号码不同的记录替换已有的记录。",
            .run = runImportCsv,
            .minArgs = 2,
            .maxArgs = 2},
        {.name = "wheel",
            .subcommands = {
                {.name = "info",
                    .usage = "[--table FILE.vrw]",
                    .help = "旋转矩阵表的文件头和其中的每个矩阵（不指定 --table 时为程序旁的 whls.vrw）。",
                    .run = runWheelInfo,
                    .options = {u"--table"_s}},
                {.name = "lookup",
                    .usage = "V K T [--table FILE.vrw]",
                    .help = "以 JSON 显示旋转矩阵 C(V,K,T) 的各注号码。",
                    .run = runWheelLookup,
                    .options = {u"--table"_s},
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "build",
                    .usage = "FILE.vrw DIR --maxv V --minv V --maxk K --maxt T",
                    .help = "从 DIR 读取列出的每个 C(V,K,T) 的文本矩阵文件，并安全地写出矩阵表 FILE.vrw；\n"
                            "没有可用文件的行保留被替换的矩阵表中原有的号码。",
                    .run = runWheelBuild,
                    .options = {u"--maxv"_s, u"--minv"_s, u"--maxk"_s, u"--maxt"_s},
                    .required = {u"--maxv"_s, u"--minv"_s, u"--maxk"_s, u"--maxt"_s},
                    .minArgs = 2,
                    .maxArgs = 2},
            }},
        {.name = "metrics",
            .usage = "FILE.vrd N1 N2 ... [--bankers B1,B2] [--window K]",
            .help = "以 JSON 显示这注号码对照该类型历史开奖的各项统计值，每项一个键（分区、余数和间距各行\n"
                    "取页面的初始设置；最大重复数取最近 K 期，不指定 --window 时为 50 期）。",
            .run = runMetrics,
            .options = {u"--bankers"_s, u"--window"_s},
            .minArgs = 2,
            .maxArgs = -1},
        {.name = "reduce",
            .usage = "FILE.vrd --numbers LIST [--bankers LIST] [--specials LIST] --k K [--t T] "
                     "[--positions \"1,2|3,4|5\"] [--filters FILE.ini] [--table FILE.vrw] [--list]",
            .help = "按号码组面板的方式生成号码组合（T 默认等于 K；定位型彩票用 --positions），用 INI 文件中的\n"
                    "过滤条件过滤一次，并以 JSON 显示注数、投注倍数、剩余注数（-1：没有过滤掉任何一注）、\n"
                    "显示的注数和步长；加 --list 时还列出每一行结果。",
            .run = runReduce,
            .options = {u"--numbers"_s, u"--bankers"_s, u"--specials"_s, u"--k"_s, u"--t"_s, u"--positions"_s, u"--filters"_s, u"--table"_s},
            .flags = {u"--list"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "smartpick",
            .usage = "FILE.vrd --numbers LIST [--specials LIST] --count M [--k K] [--seed S]",
            .help = "从这些号码的全部 K 个号码的组合中随机抽取 M 注（1..1000），每注配一个从 --specials 的号码中\n"
                    "抽取的特别号码，并以 JSON 显示注数和各注号码。相同的种子得到相同的号码；不能抽取时在\n"
                    "标准错误上显示原因。",
            .run = runSmartPick,
            .options = {u"--numbers"_s, u"--specials"_s, u"--count"_s, u"--k"_s, u"--seed"_s},
            .required = {u"--count"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "coldpick",
            .usage = "FILE.vrd --window D --rule PERCENT [--k K]",
            .help = "选出最近 D 期（10、20、30、50、100）中出现次数比平均值少 PERCENT%（0、10、20、30、50）以上的\n"
                    "号码，并以 JSON 显示这些号码以及由它们组成的每个 K 个号码的组合。",
            .run = runColdPick,
            .options = {u"--window"_s, u"--rule"_s, u"--k"_s},
            .required = {u"--window"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "stats",
            .usage = "FILE.vrd [--special] [--window N] [--next \"N1 N2 ... [+ S]\"]",
            .help = "以 JSON 显示每期开奖的数值统计：“rows”按历史列表的顺序列出各项统计值、重复号和连号的各格\n"
                    "（-1 表示空）以及列表各列的文字；“next”是 --next 的号码组成一整注时它们的统计（否则为\n"
                    "null）；“summary”是最近 N 期中每个号码的计数（不指定 --window 时为全部开奖）。加 --special\n"
                    "时也统计特别号码。",
            .run = runStats,
            .options = {u"--window"_s, u"--next"_s},
            .flags = {u"--special"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "golden",
            .usage = "FILE.vrd [--next \"N1 ... [+ S]\"] [--seed S]",
            .help = "以 JSON 显示黄金分割图：每期开奖（“rows”，按历史列表的顺序）和下一期（“next”）的移位以及\n"
                    "“order”，即每列显示的号码。下一期的顺序只由开奖记录决定；--next 和 --seed 像 curve 命令\n"
                    "那样检查并接受。",
            .run = runGolden,
            .options = {u"--next"_s, u"--seed"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "curve",
            .usage = "FILE.vrd [--next \"N1 ... [+ S]\"] [--zoom Z] [--seed S]",
            .help = "以 JSON 显示曲线轨迹：采样数 N、选号（--next 像曲线视图那样随机补全；--seed S 让随机数从 S\n"
                    "开始），以及每个基本号码位置和特别号码的采样点、曲线在各采样点的值和视图在缩放 Z（1..10，\n"
                    "不指定时为 4）下计算的每个点上的值，保留四位小数。",
            .run = runCurve,
            .options = {u"--next"_s, u"--zoom"_s, u"--seed"_s},
            .minArgs = 1,
            .maxArgs = 1},
        {.name = "probability",
            .usage = "FILE.vrd [--window N] [--special]",
            .help = "以 JSON 显示最近 N 期（不指定 --window 时为全部开奖）中号码池每个号码开出的次数：“total”是\n"
                    "每个号码的总次数，“positions”是每个基本号码位置上的次数，“special”是作为特别号码开出的\n"
                    "次数（只在加 --special 时给出，并同时计入总次数）。",
            .run = runProbability,
            .options = {u"--window"_s},
            .flags = {u"--special"_s},
            .minArgs = 1,
            .maxArgs = 1},
#ifdef SARVELLO_CLI_CHARTS
        {.name = "trend",
            .usage = "FILE.vrd OUT.png [--last N] [--omission]",
            .help = "按趋势图视图的样子画出该类型的趋势图（全部开奖或最近 N 期），使用初始分区和空白的下一期行，\n"
                    "并写成 PNG 文件；加 --omission 时画出遗漏值。",
            .run = runTrend,
            .options = {u"--last"_s},
            .flags = {u"--omission"_s},
            .minArgs = 2,
            .maxArgs = 2,
            .gui = true},
#endif
        {.name = "parse",
            .usage = "FILE.vrd PAGE --format TEXT",
            .help = "用导入格式对照该类型的开奖记录读取保存下来的网页，显示它会新增或修改的开奖记录，再显示\n"
                    "其数目。不写入任何文件。",
            .run = runParse,
            .options = {u"--format"_s},
            .required = {u"--format"_s},
            .minArgs = 2,
            .maxArgs = 2},
        {.name = "update",
            .usage = "FILE.vrd...",
            .help = "从更新地址更新各类型，写回每个完成更新的类型，并显示日志和总数。无法读取的文件在标准错误上\n"
                    "列出并跳过，此时退出码为 1。",
            .run = runUpdate,
            .minArgs = 1,
            .maxArgs = -1},
        {.name = "list",
            .subcommands = {
                {.name = "info",
                    .usage = "FILE.qd",
                    .help = "购买清单文件的各项计数。",
                    .run = runListInfo,
                    .minArgs = 1,
                    .maxArgs = 1},
                {.name = "export",
                    .usage = "FILE.vrd FILE.qd OUT.txt",
                    .help = "按文本导出的方式写出该类型购买清单中的各注号码。",
                    .run = runListExport,
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "import",
                    .usage = "FILE.vrd IN.txt OUT.qd",
                    .help = "按该类型读取文本文件中的各注号码，并保存为购买清单文件。",
                    .run = runListImport,
                    .minArgs = 3,
                    .maxArgs = 3},
                {.name = "check",
                    .usage = "FILE.vrd FILE.qd --issue N",
                    .help = "用第 N 期的开奖号码核对购买清单：每注一行（号码、中奖个数、中奖号码），按核对的顺序排列。",
                    .run = runListCheck,
                    .options = {u"--issue"_s},
                    .required = {u"--issue"_s},
                    .minArgs = 2,
                    .maxArgs = 2},
                {.name = "pdf",
                    .usage = "FILE.vrd FILE.qd OUT.pdf",
                    .help = "把购买清单打印成 A4 纸的 PDF 文件，并以“pages N”显示页数。",
                    .run = runListPdf,
                    .minArgs = 3,
                    .maxArgs = 3,
                    .gui = true},
            }},
    };
    // Every call returns this same const object, unchanged after its first construction.
    return table;
}

} // namespace sarvello::cli
