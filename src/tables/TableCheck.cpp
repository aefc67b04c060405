/*
 * Cross-checks the loaded tables and throws at the first fault found. For references, the ids of
 * the target tables are gathered into sets, then the rows of the three event tables are walked
 * against lists that pair a row member with its column number and target set. Those lists point
 * into sets local to CheckReferences, so the sets have to outlive the CheckRows calls. The other
 * two checks look at whole tables: whether value endings cover the conditions, and whether any
 * buff exists.
 */
#include "tables/TableCheck.h"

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
#include "tables/TableParseError.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Four header lines come before the first row.
constexpr int kFirstRowLine = 5;

// Takes any table with a public GetRows and rows with an id. An absent table gives an empty set,
// so a non-zero reference into it is reported as naming no row.
template <class Table>
std::set<int> IdsOf(const Table* table) {
    std::set<int> ids;
    if (table) {
        for (const auto& row : table->GetRows()) ids.insert(row->id);
    }
    return ids;
}

// Shortens "Assets/HotUpDate/Tables/Buff.CSV" to "Buff.CSV". A name without a slash, such as the
// fallback names below, comes back whole.
std::string FileName(std::string_view address) {
    size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

// One reference column of an event table. The set is borrowed, not owned, while the address is a
// copy. The column counts from 0, as TableParseError expects.
struct Reference {
    const char* field;
    int column;
    const std::set<int>* targets;
    std::string targetAddress;
};

// Goes row by row and, within a row, in the order of the list, so the fault reported is the one in
// the topmost bad row. It walks the row list rather than the index, so a row hidden by a later one
// with the same key is checked too.
template <class Table, class Row>
void CheckRows(const Table* table, const std::vector<std::pair<int32_t Row::*, Reference>>& references) {
    if (!table) return;
    const auto& rows = table->GetRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const auto& [member, ref] : references) {
            const int32_t id = (*rows[i]).*member;
            // 0 means that the row names nothing, so it passes without being looked up.
            if (id == 0 || ref.targets->count(id)) continue;
            throw TableParseError(table->Address(), kFirstRowLine + static_cast<int>(i), ref.column, std::to_string(id),
                                  std::string("(") + ref.field + " of row " + std::to_string(rows[i]->id) +
                                      ") names no row of " + FileName(ref.targetAddress));
        }
    }
}

} // namespace

void TableCheck::CheckReferences(const TableManager& t) {
    const std::set<int> main = IdsOf(t.mainCircuitEventTable.get()), branch = IdsOf(t.branchEventTable.get());
    const std::set<int> mainEndings = IdsOf(t.mainCircuitEventEndingTable.get());
    const std::set<int> branchEndings = IdsOf(t.branchEventEndingTable.get());
    const std::set<int> randomEndings = IdsOf(t.ordinaryRandomEventEndingTable.get());
    const std::set<int> characters = IdsOf(t.characterIBookTable.get());
    // The buff table is read through GetAllRows, which yields plain row pointers, so its set is
    // filled here and not by IdsOf.
    std::set<int> buffs;
    if (t.buffTable) {
        for (const BuffRow* row : t.buffTable->GetAllRows()) buffs.insert(row->id);
    }
    // The fallback lets the message name a file even when the target table is absent.
    auto address = [](const auto& table, const char* fallback) {
        return table ? std::string(table->Address()) : std::string(fallback);
    };
    const std::string mainAt = address(t.mainCircuitEventTable, "MainCircuitEvent.CSV");
    const std::string branchAt = address(t.branchEventTable, "BranchEvent.CSV");
    const std::string mainEndingAt = address(t.mainCircuitEventEndingTable, "MainCircuitEventEnding.csv");
    const std::string branchEndingAt = address(t.branchEventEndingTable, "BranchEventEnding.csv");
    const std::string randomEndingAt = address(t.ordinaryRandomEventEndingTable, "OrdinaryRandomEventEnding.csv");
    const std::string buffAt = address(t.buffTable, "Buff.CSV");
    const std::string characterAt = address(t.characterIBookTable, "CharacterIBook.CSV");

    using M = MainCircuitEventRow;
    // The column numbers are written by hand and serve only the error message; the check itself
    // reads through the member pointer. When a row type gains or loses a column, the numbers after
    // it have to be changed here as well.
    CheckRows(t.mainCircuitEventTable.get(),
              std::vector<std::pair<int32_t M::*, Reference>>{
                  {&M::rightNextId, {"rightNextId", 4, &main, mainAt}},
                  {&M::rightEndingId1, {"rightEndingId1", 5, &mainEndings, mainEndingAt}},
                  {&M::rightEndingId2, {"rightEndingId2", 6, &mainEndings, mainEndingAt}},
                  {&M::rightBuffId, {"rightBuffId", 7, &buffs, buffAt}},
                  {&M::leftNextId, {"leftNextId", 13, &main, mainAt}},
                  {&M::leftEndingId1, {"leftEndingId1", 14, &mainEndings, mainEndingAt}},
                  {&M::leftEndingId2, {"leftEndingId2", 15, &mainEndings, mainEndingAt}},
                  {&M::leftBuffId, {"leftBuffId", 16, &buffs, buffAt}},
                  {&M::characterId, {"characterId", 21, &characters, characterAt}},
              });
    using B = BranchEventRow;
    // Branch events continue only into branch events and end only in branch endings, so a
    // main-line id does not satisfy these references.
    CheckRows(t.branchEventTable.get(), std::vector<std::pair<int32_t B::*, Reference>>{
                                            {&B::rightNextId, {"rightNextId", 4, &branch, branchAt}},
                                            {&B::rightEndingId, {"rightEndingId", 5, &branchEndings, branchEndingAt}},
                                            {&B::rightBuffId, {"rightBuffId", 6, &buffs, buffAt}},
                                            {&B::leftNextId, {"leftNextId", 12, &branch, branchAt}},
                                            {&B::leftEndingId, {"leftEndingId", 13, &branchEndings, branchEndingAt}},
                                            {&B::leftBuffId, {"leftBuffId", 14, &buffs, buffAt}},
                                            {&B::characterId, {"characterId", 19, &characters, characterAt}},
                                        });
    using R = OrdinaryRandomEventRow;
    // A random event has no next event, so only its endings, buffs and character are checked.
    CheckRows(t.ordinaryRandomEventTable.get(),
              std::vector<std::pair<int32_t R::*, Reference>>{
                  {&R::rightEndingId, {"rightEndingId", 4, &randomEndings, randomEndingAt}},
                  {&R::rightBuffId, {"rightBuffId", 5, &buffs, buffAt}},
                  {&R::leftEndingId, {"leftEndingId", 11, &randomEndings, randomEndingAt}},
                  {&R::leftBuffId, {"leftBuffId", 12, &buffs, buffAt}},
                  {&R::characterId, {"characterId", 17, &characters, characterAt}},
              });
}

void TableCheck::CheckValueEndings(const TableManager& t) {
    if (!t.countEndingTable) return;
    // Indexed by the condition number; the entry at 0 is a filler that the loop from 1 never
    // reads.
    static const char* const kWhat[] = {"",          "健康 at 0",   "健康 at 100", "钱粮 at 0",  "钱粮 at 100",
                                        "群臣 at 0", "群臣 at 100", "百姓 at 0",   "百姓 at 100"};
    auto has = [&](int condition) { return !t.countEndingTable->GetIdsByCondition(condition).empty(); };
    for (int condition = 1; condition <= 8; ++condition) {
        // 健康 at 100 also ends by the conditions 9 (钱粮 at 70 or more) and 10 (below 70).
        if (has(condition) || (condition == 2 && has(9) && has(10))) continue;
        // When condition 2 fails, the text in brackets reads "健康 at 100, nor both 9 and 10", since
        // either way of covering it would have been enough.
        throw std::runtime_error(std::string(t.countEndingTable->Address()) + ": no row has the condition " +
                                 std::to_string(condition) + " (" + kWhat[condition] +
                                 (condition == 2 ? ", nor both 9 and 10" : "") +
                                 "): a reign that reaches it could not end");
    }
}

// Passes when the guide is not pending, the table is absent, or at least one buff row exists.
void TableCheck::CheckBuffGuide(const TableManager& t, bool guidePending) {
    if (!guidePending || !t.buffTable || !t.buffTable->GetAllRows().empty()) return;
    throw std::runtime_error(std::string(t.buffTable->Address()) +
                             ": the table has no buff, while the buy-buff guide is still to be shown: it would wait "
                             "for ever for a buff slot that only a buff row fills");
}
