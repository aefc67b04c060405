// Speed of the content-table reader.
//
//  - BM_ParseBranchEventTable / BM_ParseMainCircuitEventTable: a generated event table of
//    about 10 MB (Chinese texts, a few escapes, CRLF line ends), parsed from memory: MB/s
//    and rows/s; /0 reuses the memory of the previous parse, /1 starts on fresh memory.
//  - BM_ParseShippedTables: the eleven shipped tables, read from disk once, parsed from
//    memory in load order.
//  - BM_LoadAllTables: boot step 3 as the game runs it, TableManager::LoadAllTables through
//    the asset loader, frames stepped until it completes (file reads included).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetAddress.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "tables/AchievementIBookTable.h"
#include "tables/AudioConfigTable.h"
#include "tables/BranchEventEndingTable.h"
#include "tables/BranchEventTable.h"
#include "tables/BuffTable.h"
#include "tables/CharacterIBookTable.h"
#include "tables/CountEndingTable.h"
#include "tables/MainCircuitEventEndingTable.h"
#include "tables/MainCircuitEventTable.h"
#include "tables/OrdinaryRandomEventEndingTable.h"
#include "tables/OrdinaryRandomEventTable.h"
#include "tables/TableManager.h"

namespace {

// Generate stops after the first row that reaches this size, so the text runs over by at most one
// row; 10 MiB shows as about 10.5 in the MB counter, which divides by 1e6.
constexpr size_t kTargetBytes = 10 * 1024 * 1024;

// No entry holds an ASCII comma, quote or line break, so a sentence built from them stays within
// one column; the full-width punctuation is ordinary text in UTF-8.
const char* const kWords[] = {"陛下", "臣",   "以为",     "此事", "不可", "操之过急", "边关", "急报", "粮草",
                              "告急", "百姓", "流离失所", "宰相", "进言", "国库",     "空虚", "天下", "太平",
                              "宜",   "速",   "发兵",     "赈灾", "，",   "。",       "？",   "！"};

std::string Sentence(std::mt19937& random, int words) {
    std::string text;
    for (int k = 0; k < words; ++k) text += kWords[random() % std::size(kWords)];
    return text;
}

// One event text in ten holds a line break escape, as the longer texts of the content do.
std::string EventText(std::mt19937& random) {
    // 18 to 41 words, since the remainder runs from 0 to 23.
    std::string text = Sentence(random, 18 + static_cast<int>(random() % 24));
    // The two characters backslash and n, not a real line break, so the row still takes one line
    // of the file.
    if (random() % 10 == 0) text += "\\n" + Sentence(random, 8);
    return text;
}

// Both ends are included: for -15 and 15 the remainder is taken by 31, giving 0 to 30, then
// shifted to -15 to 15. high must not be below low; high == low - 1 would divide by zero.
std::string Int(std::mt19937& random, int low, int high) {
    return std::to_string(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
}

// Four lines ahead of the data. Generated::rows leaves them out, so the row check in
// ParseGenerated passes only if the reader returns none of them as rows.
const std::string kHeader =
    "id,imagePath,eventText,rightText,...\nint,string,string,string,...\n编号,图片,事件,右,...\n,,,,\n";

// 26 columns, as BranchEvent.CSV.
std::string BranchLine(std::mt19937& r, int id) {
    // Columns 1 to 4. The line comes back without its line end, which Generate appends.
    std::string s = std::to_string(id) + ",Assets/HotUpDate/Sprites/Event" + Int(r, 1, 40) + ".png," + EventText(r) +
                    "," + Sentence(r, 3);
    // Columns 5 to 11 complete the first side's block: after its text come three non-negative
    // numbers and four signed ones. Columns 12 to 19 repeat the same pattern for the other side.
    s += "," + Int(r, 0, 200) + "," + Int(r, 0, 20) + "," + Int(r, 0, 12);
    for (int k = 0; k < 4; ++k) s += "," + Int(r, -15, 15);
    s += "," + Sentence(r, 3) + "," + Int(r, 0, 200) + "," + Int(r, 0, 20) + "," + Int(r, 0, 12);
    for (int k = 0; k < 4; ++k) s += "," + Int(r, -15, 15);
    // The last seven columns, 20 to 26. The True/False literals carry the commas on both sides of
    // them, so the numbers around them add none.
    s += "," + Int(r, 0, 30) + (r() % 2 ? ",True," : ",False,") + Int(r, 0, 100) + "," + Int(r, 0, 9) + "," +
         Int(r, 0, 9) + "," + Int(r, 1, 3) + "," + Int(r, 1, 4);
    return s;
}

// 27 columns, as MainCircuitEvent.CSV.
std::string MainLine(std::mt19937& r, int id) {
    // Same layout as BranchLine, but each side has four non-negative numbers instead of three, so
    // the side blocks span columns 4 to 12 and 13 to 21.
    std::string s = std::to_string(id) + ",Assets/HotUpDate/Sprites/Event" + Int(r, 1, 40) + ".png," + EventText(r) +
                    "," + Sentence(r, 3);
    s += "," + Int(r, 0, 200) + "," + Int(r, 0, 20) + "," + Int(r, 0, 20) + "," + Int(r, 0, 12);
    for (int k = 0; k < 4; ++k) s += "," + Int(r, -15, 15);
    s += "," + Sentence(r, 3) + "," + Int(r, 0, 200) + "," + Int(r, 0, 20) + "," + Int(r, 0, 20) + "," + Int(r, 0, 12);
    for (int k = 0; k < 4; ++k) s += "," + Int(r, -15, 15);
    // The last six columns, 22 to 27; the flag in column 25 is True in about one row of five.
    s += "," + Int(r, 0, 30) + "," + Int(r, 0, 4) + "," + Int(r, 0, 100) + (r() % 5 ? ",False," : ",True,") +
         Int(r, 0, 100) + "," + Int(r, 1, 3);
    return s;
}

// A table's text with the number of data rows in it, which is what the parse is checked against.
struct Generated {
    std::string text;
    int rows = 0;
};

template <class MakeLine>
Generated Generate(MakeLine makeLine) {
    // The fixed seed gives the same table on every run of a build, so timings of separate runs can
    // be compared.
    std::mt19937 random(20240611);
    Generated g;
    g.text = kHeader;
    while (g.text.size() < kTargetBytes) {
        // The counter is raised before use, so ids run from 1 without duplicates and the last id
        // equals rows.
        g.text += makeLine(random, ++g.rows);
        g.text += "\r\n";
    }
    return g;
}

// Parses once untimed to check the row count, then times one full parse per iteration. It reads
// state.range(0), so a benchmark that calls it must be registered with an Arg.
template <class Table>
void ParseGenerated(benchmark::State& state, const Generated& table) {
    engine::Debug::SetEcho(false);
    {
        Table check;
        check.SetData(table.text);
        if (static_cast<int>(check.GetRows().size()) != table.rows) {
            state.SkipWithError("the generated table did not parse to its rows");
            return;
        }
    }
    for (auto _ : state) {
        // Held by pointer so that the table can be destroyed while the timer is paused; a local
        // object would be destroyed at the end of the iteration, with the timer running again.
        auto parsed = std::make_unique<Table>();
        parsed->SetData(table.text);
        benchmark::DoNotOptimize(parsed->GetRows().data());
        // Freeing the rows is not part of reading them. With argument 1 the freed memory is
        // also handed back to the system, so that the next parse runs on fresh pages (page
        // faults included) as the boot does; with 0 it reuses the memory just freed.
        state.PauseTiming();
        parsed.reset();
        if (state.range(0) == 1) malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.text.size()));
    // kIsRate divides by the time of the whole run, hence the rows of one parse times the
    // iterations.
    state.counters["rows/s"] = benchmark::Counter(
        static_cast<double>(table.rows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rows"] = table.rows;
    state.counters["MB"] = static_cast<double>(table.text.size()) / 1e6;
    state.SetLabel(state.range(0) == 1 ? "fresh memory" : "reused memory");
}

void BM_ParseBranchEventTable(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count, and again for the other argument; the table is generated once, outside the
    // timed loop.
    static const Generated table = Generate(BranchLine);
    ParseGenerated<BranchEventTable>(state, table);
}
BENCHMARK(BM_ParseBranchEventTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParseMainCircuitEventTable(benchmark::State& state) {
    static const Generated table = Generate(MainLine);
    ParseGenerated<MainCircuitEventTable>(state, table);
}
BENCHMARK(BM_ParseMainCircuitEventTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- The shipped tables -----------------------------------------------------------------

std::string ReadShipped(std::string_view address, bool& ok) {
    std::ifstream file(std::string(QM_SOURCE_DIR) + "/" + std::string(address), std::ios::binary);
    // The flag is only ever lowered, so one variable can cover a series of reads; a file that does
    // not open yields an empty string.
    if (!file) ok = false;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns the row count so that the caller has a result to keep. The table is destroyed on return,
// so here, unlike in ParseGenerated, freeing the rows is part of the time.
template <class Table>
size_t ParseOne(const std::string& text) {
    Table table;
    table.SetData(text);
    // Chosen at compile time: a table type that offers GetAllRows is counted by it, the others by
    // GetRows.
    if constexpr (requires { table.GetAllRows(); }) {
        return table.GetAllRows().size();
    } else {
        return table.GetRows().size();
    }
}

void BM_ParseShippedTables(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    bool ok = true;
    // The position in this array is the index used in the timed loop below; a table added or moved
    // here must be changed there too, or a text goes to the wrong table type.
    const std::string texts[] = {
        ReadShipped(AchievementIBookTable().Address(), ok),
        ReadShipped(BuffTable().Address(), ok),
        ReadShipped(CharacterIBookTable().Address(), ok),
        ReadShipped(MainCircuitEventTable().Address(), ok),
        ReadShipped(BranchEventTable().Address(), ok),
        ReadShipped(OrdinaryRandomEventTable().Address(), ok),
        ReadShipped(MainCircuitEventEndingTable().Address(), ok),
        ReadShipped(BranchEventEndingTable().Address(), ok),
        ReadShipped(CountEndingTable().Address(), ok),
        ReadShipped(OrdinaryRandomEventEndingTable().Address(), ok),
        ReadShipped(AudioConfigTable().Address(), ok),
    };
    if (!ok) {
        state.SkipWithError("the shipped tables are missing");
        return;
    }
    size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    // Overwritten by each iteration, so the counter shows the rows of one pass over the tables, as
    // bytes holds the size of one pass.
    size_t rows = 0;
    for (auto _ : state) {
        rows = ParseOne<AchievementIBookTable>(texts[0]) + ParseOne<BuffTable>(texts[1]) +
               ParseOne<CharacterIBookTable>(texts[2]) + ParseOne<MainCircuitEventTable>(texts[3]) +
               ParseOne<BranchEventTable>(texts[4]) + ParseOne<OrdinaryRandomEventTable>(texts[5]) +
               ParseOne<MainCircuitEventEndingTable>(texts[6]) + ParseOne<BranchEventEndingTable>(texts[7]) +
               ParseOne<CountEndingTable>(texts[8]) + ParseOne<OrdinaryRandomEventEndingTable>(texts[9]) +
               ParseOne<AudioConfigTable>(texts[10]);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
}
BENCHMARK(BM_ParseShippedTables)->Unit(benchmark::kMicrosecond);

void BM_LoadAllTables(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::AssetAddress::SetRoot(QM_SOURCE_DIR);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Done with the timer paused, so that each iteration times a load by a new manager and not
        // one that already holds its tables.
        engine::Scene::Get().Reset();
        TableManager::ResetInstanceForTests();
        state.ResumeTiming();
        engine::Task task = TableManager::Instance()->LoadAllTables();
        frames = 0;
        // The load advances as frames are stepped; the limit of 1000 frames, about 16.7 s of game
        // time, keeps a load that never completes from hanging the benchmark.
        while (!task.IsCompleted() && frames < 1000) {
            engine::Scene::Get().Step(1.0 / 60.0);
            ++frames;
        }
        // A load that ran out of frames is not faulted, so the audio table, last in the load
        // order, is also tested for being present and having rows. The null test must come before
        // the dereference.
        if (task.IsFaulted() || TableManager::Instance()->audioConfigTable == nullptr ||
            TableManager::Instance()->audioConfigTable->GetRows().empty()) {
            state.SkipWithError("the shipped tables did not load");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    // The frame count of the last iteration, not a sum.
    state.counters["frames"] = frames;
    TableManager::ResetInstanceForTests();
    engine::Scene::Get().Reset();
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
