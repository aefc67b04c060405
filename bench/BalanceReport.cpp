// The balance report: for each course three bots play runs, and the report gives the run
// lengths, the share of each ending kind, how often 100 cards are reached, which value ends the
// runs that a value ends, how many events a second run shows that the first did not, and the
// endings that no run reached. The bots:
//   random   takes either side with even chance;
//   careful  takes the side that keeps the four values nearest 50;
//   knowing  has learnt which answers end the run and never takes one while the other side goes
//            on; otherwise it plays like the careful bot half the time and at random half the time.
// Usage: bench_BalanceReport [runs per bot] [seed]
#include "RunHarness.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

const char* KindName(CardType k) {
    switch (k) {
    case CardType::主线结局: return "main-line";
    case CardType::支线结局: return "branch";
    case CardType::随机结局: return "random";
    case CardType::数值结局: return "value";
    default: return "none";
    }
}

// The value whose leaving its range a value ending of this condition code tells of:
// 0 landTax, 1 health, 2 subject, 3 people; -1 for a code that is never tested.
int ValueOfCondition(int condition) {
    switch (condition) {
    case 1:
    case 2:
    case 9:
    case 10: return 1;
    case 3:
    case 4: return 0;
    case 5:
    case 6: return 2;
    case 7:
    case 8: return 3;
    default: return -1;
    }
}

bool Careful(UICard& card) {
    auto cost = [&](bool right) {
        double c = 0;
        for (int v : RunHarness::After(card, right)) c += double(v - 50) * double(v - 50);
        return c;
    };
    return cost(true) < cost(false);
}

bool Coin() { return engine::Random::Range(0, 2) == 1; }

// True when taking the side ends the run: the side names a story ending that the settle takes,
// or a value leaves its range.
bool EndsRun(const UICard& card, bool right) {
    for (int v : RunHarness::After(card, right)) {
        if (v <= 0 || v >= 100) return true;
    }
    TableManager* t = TableManager::Instance();
    const int id = card.CardId();
    switch (card.GetCardType()) {
    case CardType::普通随机: {
        const auto* r = t->ordinaryRandomEventTable->GetRow(id);
        return r && (right ? r->rightEndingId : r->leftEndingId) != 0;
    }
    case CardType::支线: {
        const auto* r = t->branchEventTable->GetRow(id);
        return r && (right ? r->rightNextId : r->leftNextId) == 0 && (right ? r->rightEndingId : r->leftEndingId) != 0;
    }
    case CardType::主线: {
        const auto* r = t->mainCircuitEventTable->GetRow(id);
        if (!r || (right ? r->rightNextId : r->leftNextId) != 0) return false;
        return r->endingStat != 0 || (right ? r->rightEndingId1 : r->leftEndingId1) != 0;
    }
    default: return false;
    }
}

bool Knowing(UICard& card) {
    const bool rightEnds = EndsRun(card, true), leftEnds = EndsRun(card, false);
    if (rightEnds != leftEnds) return leftEnds;
    return Coin() ? Careful(card) : Coin();
}

struct Bot {
    const char* name;
    RunHarness::Policy policy;
};

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2026;
    runs = std::max(runs, 2);
    RunHarness harness(seed);
    TableManager* t = TableManager::Instance();
    std::set<std::pair<int, int>> allEndings;
    for (const auto& r : t->mainCircuitEventEndingTable->GetRows()) allEndings.insert({int(CardType::主线结局), r->id});
    for (const auto& r : t->branchEventEndingTable->GetRows()) allEndings.insert({int(CardType::支线结局), r->id});
    for (const auto& r : t->ordinaryRandomEventEndingTable->GetRows())
        allEndings.insert({int(CardType::随机结局), r->id});
    for (const auto& r : t->countEndingTable->GetRows()) allEndings.insert({int(CardType::数值结局), r->id});
    std::set<std::pair<int, int>> reached;

    const std::vector<Bot> bots = {
        {"random", [](UICard&) { return Coin(); }}, {"careful", Careful}, {"knowing", Knowing}};
    std::printf(
        "| course | bot | median cards | 90th pct | dies before 15 | reaches 100 | main-line | branch | random | value "
        "| value deaths by 钱粮/健康/群臣/百姓 | second run: new events (median, 10th pct) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int course = 1; course <= 3; ++course) {
        for (const Bot& bot : bots) {
            std::vector<int> lengths;
            std::map<std::string, int> kinds;
            std::array<int, 4> byValue{};
            int before15 = 0, hundred = 0, valueDeaths = 0;
            std::vector<int> newInSecond;
            std::set<std::pair<CardType, int>> previous;
            for (int i = 0; i < runs; ++i) {
                RunHarness::Outcome out = harness.PlayRun(course, bot.policy);
                // The counter is -1 once an ending is chosen; the settles are the cards played.
                int cards = out.settles;
                lengths.push_back(cards);
                before15 += cards < 15;
                hundred += cards >= 100;
                ++kinds[KindName(out.endingKind)];
                reached.insert({int(out.endingKind), out.endingId});
                if (out.endingKind == CardType::数值结局) {
                    const auto* row = t->countEndingTable->GetRow(out.endingId);
                    int v = row ? ValueOfCondition(row->condition) : -1;
                    if (v >= 0) ++byValue[size_t(v)];
                    ++valueDeaths;
                }
                // Runs are paired: the second of each pair is played on with the generator where
                // the first left it, so it is a run with another seed.
                std::set<std::pair<CardType, int>> seen(out.shown.begin(), out.shown.end());
                if (i % 2 == 1) {
                    int fresh = 0;
                    for (const auto& e : seen) fresh += previous.count(e) == 0;
                    newInSecond.push_back(fresh);
                }
                previous = std::move(seen);
            }
            std::sort(lengths.begin(), lengths.end());
            std::sort(newInSecond.begin(), newInSecond.end());
            auto pct = [](const std::vector<int>& v, double p) {
                return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
            };
            auto share = [&](const char* k) { return 100.0 * kinds[k] / runs; };
            auto ofValue = [&](int v) { return valueDeaths ? 100.0 * byValue[size_t(v)] / valueDeaths : 0.0; };
            std::printf(
                "| %d | %s | %d | %d | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.0f/%.0f/%.0f/%.0f%% | "
                "%d, %d |\n",
                course, bot.name, pct(lengths, 0.5), pct(lengths, 0.9), 100.0 * before15 / runs, 100.0 * hundred / runs,
                share("main-line"), share("branch"), share("random"), share("value"), ofValue(0), ofValue(1),
                ofValue(2), ofValue(3), pct(newInSecond, 0.5), pct(newInSecond, 0.1));
        }
    }
    std::vector<std::pair<int, int>> missed;
    for (const auto& e : allEndings) {
        if (!reached.count(e)) missed.push_back(e);
    }
    std::printf("\nendings in the tables: %zu, reached by some run: %zu\n", allEndings.size(),
                allEndings.size() - missed.size());
    for (const auto& [kind, id] : missed) std::printf("never reached: %s ending %d\n", KindName(CardType(kind)), id);
    return 0;
}
