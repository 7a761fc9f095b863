// covering: builds, checks and tabulates the covering designs shipped as wheels.
//
//   covering generate V K T [--seconds S] [--seed N] [--target N] --out FILE
//   covering verify FILE V K T
//   covering verify-dir DIR CSV
//   covering table DIR CSV

#include "Annealer.h"
#include "Constructions.h"
#include "Covering.h"
#include "Group.h"
#include "OrbitCover.h"
#include "RecordTable.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

using namespace covering;

namespace {

// Returns 2, the exit code for a bad command line, so callers can return usage() directly.
int usage()
{
    std::cerr << "usage:\n"
                 "  covering generate V K T [--seconds S] [--seed N] [--target N] [--dir D] --out FILE\n"
                 "  covering orbits V K T --group G [--seconds S] [--seed N] --out FILE\n"
                 "  covering verify FILE V K T\n"
                 "  covering verify-dir DIR CSV\n"
                 "  covering table DIR CSV\n";
    return 2;
}

// Trailing characters are rejected: for "12a", p stops short of end.
bool parseInt(const std::string& s, long long& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Reads V, K and T from the first three arguments, parsing each as long long and narrowing it to
// int.
bool parseTriple(char** argv, int& v, int& k, int& t)
{
    long long a = 0, b = 0, c = 0;
    if (!parseInt(argv[0], a) || !parseInt(argv[1], b) || !parseInt(argv[2], c))
        return false;
    v = static_cast<int>(a);
    k = static_cast<int>(b);
    t = static_cast<int>(c);
    // Beyond checkParameters, it requires 2<=t<k<v; on failure the comma expression prints the
    // message and yields false.
    return checkParameters(v, k, t).empty() && k < v && t < k && t >= 2 ? true : (std::cerr << "bad V K T\n", false);
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // A path without '/' resolves to the current directory.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Searches designs the group maps onto themselves: random base blocks, annealed,
// then one base block fewer after each success.
template <typename Save>
bool searchSymmetric(const Covering& best, const Group& group, long long seed, long long jump, long long target,
    const AnnealSettings& settings, std::chrono::steady_clock::time_point deadline, Save save)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
    std::vector<int> points(static_cast<std::size_t>(best.v));
    for (int i = 0; i < best.v; ++i)
        points[static_cast<std::size_t>(i)] = i;
    // Draws a k-subset uniformly as the first k points of a freshly shuffled list.
    auto randomBlock = [&] {
        std::shuffle(points.begin(), points.end(), rng);
        std::uint32_t b = 0;
        for (int j = 0; j < best.k; ++j)
            b |= 1u << points[static_cast<std::size_t>(j)];
        return b;
    };
    // Blocks fixed by part of the group have shorter orbits, so the number of
    // base blocks comes from the orbit size typical of a random block.
    std::size_t orbitSum = 0;
    // Sixteen sample orbits estimate the mean orbit size: if they sum to 192 and the search starts
    // from 119 blocks, baseCount is 119*16/192 = 9.
    for (int i = 0; i < 16; ++i)
        orbitSum += group.orbit(randomBlock()).size();
    // --jump sets the block count to aim for; otherwise the aim is one block fewer than the
    // current best.
    const std::size_t from = jump > 0 ? static_cast<std::size_t>(jump) : best.size() - 1;
    // Keeps at least one base block even when orbits are larger than the target size.
    const std::size_t baseCount = std::max<std::size_t>(1, from * 16 / orbitSum);
    std::vector<std::uint32_t> base;
    for (std::size_t i = 0; i < baseCount; ++i)
        base.push_back(randomBlock());
    Annealer annealer(best.v, best.k, best.t, static_cast<std::uint64_t>(seed), group);
    annealer.load(base);
    std::uint64_t patchSeed = static_cast<std::uint64_t>(seed);
    // Stops when time runs out or the annealer has dropped every base block.
    while (std::chrono::steady_clock::now() < deadline && !annealer.blocks().empty()) {
        if (!annealer.runOnce(settings, deadline)) {
            // A run that froze a few orbits short may still beat the best design once the
            // missing t-subsets are covered greedily by extra blocks (which the plain search
            // can then trim further).
            const Covering patched = greedyCovering(best.v, best.k, best.t, ++patchSeed, annealer.expandedBlocks());
            std::fprintf(stderr, "group %s: %zu base blocks, %lld orbits short, patched to %zu blocks\n",
                group.describe().c_str(), annealer.blocks().size(), annealer.cost(), patched.size());
            // save ignores a design no smaller than the file on disk; false means a write failed
            // and ends the search.
            if (!save(patched))
                return false;
            continue;
        }
        Covering found{best.v, best.k, best.t, annealer.expandedBlocks()};
        std::fprintf(stderr, "group %s: %zu base blocks, %zu blocks\n", group.describe().c_str(),
            annealer.blocks().size(), found.size());
        if (!save(found))
            return false;
        // With the default target 0, this never stops the loop, since a found design always has
        // blocks.
        if (found.size() <= static_cast<std::size_t>(target))
            break;
        // Dropping one base block removes a whole orbit of blocks for the next run.
        annealer.dropWeakestBlock();
    }
    return true;
}

int generate(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    int v = 0, k = 0, t = 0;
    if (!parseTriple(argv, v, k, t))
        return 2;
    double seconds = 60;
    long long seed = 1, target = 0, jump = 0;
    std::string out, dir, groupText;
    AnnealSettings settings;
    // Every option takes a value, so an option in last position, with no value after it, is an
    // error.
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        long long n = 0;
        if (arg == "--out") {
            out = value;
        } else if (arg == "--dir") {
            dir = value;
        } else if (arg == "--group") {
            groupText = value;
        } else if (arg == "--seconds" || arg == "--t0" || arg == "--cooling" || arg == "--moves" || arg == "--frozen"
            || arg == "--tmin") {
            // std::stod throws on text that is not a number, and main catches and reports the
            // exception.
            double x = std::stod(value);
            if (arg == "--seconds")
                seconds = x;
            else if (arg == "--t0")
                settings.startTemperature = x;
            else if (arg == "--cooling")
                settings.cooling = x;
            else if (arg == "--frozen")
                settings.frozenSteps = static_cast<int>(x);
            else if (arg == "--tmin")
                settings.minTemperature = x;
            else
                settings.movesFactor = x;
        } else if ((arg == "--seed" || arg == "--target" || arg == "--jump") && parseInt(value, n) && n >= 0) {
            (arg == "--seed" ? seed : arg == "--target" ? target : jump) = n;
        } else {
            return usage();
        }
    }
    if (out.empty())
        return usage();
    // Without --dir, the start builder looks in the directory of the output file.
    if (dir.empty())
        dir = directoryOf(out);

    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    // An existing output file that reads and fully covers sets the size to beat; otherwise 0 lets
    // anything be written.
    const ReadResult existing = readCoveringFile(out, v, k, t);
    const std::size_t existingSize
        = existing.covering && countUncovered(*existing.covering) == 0 ? existing.covering->size() : 0;

    StartBuilder starter(dir, static_cast<std::uint64_t>(seed));
    Covering best = starter.build(v, k, t);
    // The search proceeds only from a complete covering, so an incomplete start is reported as an
    // internal error.
    if (countUncovered(best) != 0) {
        std::cerr << "internal error: start is not a covering\n";
        return 1;
    }
    std::size_t written = existingSize;
    // Writes only when nothing is on disk yet or c is strictly smaller than the last written size;
    // an equal or larger design returns true without touching the file.
    auto save = [&](const Covering& c) {
        if (written != 0 && c.size() >= written)
            return true;
        if (std::string err = writeCoveringFile(out, c); !err.empty()) {
            std::cerr << err << "\n";
            return false;
        }
        written = c.size();
        return true;
    };
    // The start is saved first, so a valid file exists even if the search finds nothing better.
    if (!save(best))
        return 1;
    std::cerr << "C(" << v << "," << k << "," << t << ") start " << best.size() << "\n";

    if (!groupText.empty()) {
        Group group(v);
        if (std::string err = Group::parse(groupText, v, group); !err.empty()) {
            std::cerr << err << "\n";
            return 2;
        }
        if (!searchSymmetric(best, group, seed, jump, target, settings, deadline, save))
            return 1;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("C(%d,%d,%d)<=%zu  %.1fs  group %s\n", v, k, t, written, took, group.describe().c_str());
        return 0;
    }
    Annealer annealer(v, k, t, static_cast<std::uint64_t>(seed));
    annealer.load(best.blocks);
    // --jump N starts the search at N blocks instead of walking down one by one.
    while (jump > 0 && annealer.blocks().size() > static_cast<std::size_t>(jump) + 1)
        annealer.dropWeakestBlock();
    // Each round drops the weakest block and anneals; a failed run leaves best at the last
    // complete covering and ends the loop.
    while (best.size() > static_cast<std::size_t>(target) && std::chrono::steady_clock::now() < deadline) {
        annealer.dropWeakestBlock();
        if (!annealer.run(settings, deadline))
            break;
        best.blocks = annealer.blocks();
        if (!save(best))
            return 1;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Reports the size on disk, which may come from an earlier file smaller than anything found in
    // this run.
    std::printf("C(%d,%d,%d)<=%zu  %.1fs  %llu moves\n", v, k, t, written, took,
        static_cast<unsigned long long>(annealer.moves()));
    return 0;
}

// Covers made of whole orbits under a (larger) group; saved only when smaller
// than the file already there.
int orbits(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    int v = 0, k = 0, t = 0;
    if (!parseTriple(argv, v, k, t))
        return 2;
    double seconds = 10;
    long long seed = 1;
    std::string out, groupText;
    // Options are read in pairs; a trailing option without a value is caught by the argc check
    // below.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--out")
            out = value;
        else if (arg == "--group")
            groupText = value;
        else if (arg == "--seconds")
            seconds = std::stod(value);
        else if (arg != "--seed" || !parseInt(value, seed))
            return usage();
    }
    // argc counts V K T plus option pairs, so an even argc means an option is missing its value.
    if (out.empty() || groupText.empty() || argc % 2 == 0)
        return usage();
    Group group(v);
    if (std::string err = Group::parse(groupText, v, group); !err.empty()) {
        std::cerr << err << "\n";
        return 2;
    }
    const ReadResult existing = readCoveringFile(out, v, k, t);
    // Only an existing file that fully covers sets the limit; otherwise it is the largest size_t,
    // so any cover beats it.
    const std::size_t limit = existing.covering && countUncovered(*existing.covering) == 0
        ? existing.covering->size()
        : static_cast<std::size_t>(-1);
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    const OrbitCover cover(v, k, t, group);
    // Small orbit lists are searched exhaustively first; the greedy gets what time is left.
    const auto halfway = std::chrono::steady_clock::now() + (deadline - std::chrono::steady_clock::now()) / 2;
    // The exact search runs only for at most 200 block orbits and gets at most half of the time
    // and 20 million nodes.
    Covering found = cover.blockOrbits() <= 200 ? cover.exact(limit, 20'000'000, halfway) : Covering{};
    // The greedy must beat the exact result if there is one, else the file's size; an empty greedy
    // result keeps the exact one.
    if (const std::size_t bound = found.blocks.empty() ? limit : found.size();
        std::chrono::steady_clock::now() < deadline) {
        Covering greedy = cover.search(bound, static_cast<std::uint64_t>(seed), deadline);
        if (!greedy.blocks.empty())
            found = std::move(greedy);
    }
    std::size_t result = limit;
    // Only a cover strictly smaller than the existing file is written.
    if (!found.blocks.empty() && found.size() < limit) {
        if (std::string err = writeCoveringFile(out, found); !err.empty()) {
            std::cerr << err << "\n";
            return 1;
        }
        result = found.size();
    }
    // The last number is found's size even when nothing was written, and it is 0 if no cover was
    // found.
    std::printf("C(%d,%d,%d)<=%zu  orbits %d/%d  group order %d  (orbit cover %zu)\n", v, k, t, result,
        cover.blockOrbits(), cover.subsetOrbits(), group.order(), found.size());
    return 0;
}

int verify(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    int v = 0, k = 0, t = 0;
    // argv[0] is the file, so the triple starts one argument later.
    if (!parseTriple(argv + 1, v, k, t))
        return 2;
    const ReadResult r = readCoveringFile(argv[0], v, k, t);
    if (!r.covering) {
        std::cerr << r.error << "\n";
        return 1;
    }
    const long long missing = countUncovered(*r.covering);
    if (missing != 0) {
        std::cerr << argv[0] << ": " << missing << " t-subsets not covered\n";
        return 1;
    }
    std::printf("C(%d,%d,%d)<=%zu verified\n", v, k, t, r.covering->size());
    return 0;
}

int verifyDir(int argc, char** argv)
{
    if (argc != 2)
        return usage();
    std::vector<Record> records;
    if (std::string err = readRecords(argv[1], records); !err.empty()) {
        std::cerr << err << "\n";
        return 1;
    }
    int bad = 0;
    for (const Record& rec : records) {
        // Each record names one file in DIR, built from its parameters; every file is checked, and
        // failures are counted rather than stopping at the first.
        const ReadResult r
            = readCoveringFile(std::string(argv[0]) + "/" + coveringFileName(rec.v, rec.k, rec.t), rec.v, rec.k, rec.t);
        if (!r.covering || countUncovered(*r.covering) != 0) {
            // A file that was read but misses t-subsets gets a generic message; a read failure
            // reports the reader's own error.
            std::cerr << (r.covering ? "not a covering: " + coveringFileName(rec.v, rec.k, rec.t) : r.error) << "\n";
            ++bad;
        }
    }
    std::printf("%zu files, %d bad\n", records.size(), bad);
    return bad == 0 ? 0 : 1;
}

int table(int argc, char** argv)
{
    if (argc != 2)
        return usage();
    std::vector<Record> records;
    if (std::string err = readRecords(argv[1], records); !err.empty()) {
        std::cerr << err << "\n";
        return 1;
    }
    std::cout << recordTable(argv[0], records);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    // Exceptions thrown by any command, such as std::stod on a malformed number, end the program
    // with exit code 1.
    try {
        if (command == "generate")
            return generate(argc - 2, argv + 2);
        if (command == "orbits")
            return orbits(argc - 2, argv + 2);
        if (command == "verify")
            return verify(argc - 2, argv + 2);
        if (command == "verify-dir")
            return verifyDir(argc - 2, argv + 2);
        if (command == "table")
            return table(argc - 2, argv + 2);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    // An unknown command falls through to the usage text and exit code 2.
    return usage();
}
