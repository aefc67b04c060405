// The balance report: for each course a bot plays 1,000 runs choosing at random and 1,000
// choosing the side that keeps the four values nearest 50, and the report gives the run
// lengths, the share of each ending kind, how often 100 cards are reached, and the endings
// that no run reached. Usage: bench_BalanceReport [runs per bot] [seed]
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

bool Careful(UICard& card) {
    auto cost = [&](bool right) {
        double c = 0;
        for (int v : RunHarness::After(card, right)) c += double(v - 50) * double(v - 50);
        return c;
    };
    return cost(true) < cost(false);
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2026;
    RunHarness harness(seed);
    TableManager* t = TableManager::Instance();
    std::set<std::pair<int, int>> allEndings;
    for (const auto& r : t->mainCircuitEventEndingTable->GetRows()) allEndings.insert({int(CardType::主线结局), r->id});
    for (const auto& r : t->branchEventEndingTable->GetRows()) allEndings.insert({int(CardType::支线结局), r->id});
    for (const auto& r : t->ordinaryRandomEventEndingTable->GetRows()) allEndings.insert({int(CardType::随机结局), r->id});
    for (const auto& r : t->countEndingTable->GetRows()) allEndings.insert({int(CardType::数值结局), r->id});
    std::set<std::pair<int, int>> reached;

    std::printf("| course | bot | median cards | 90th pct | dies before 15 | reaches 100 | main-line | branch | random | value |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (int course = 1; course <= 3; ++course) {
        for (int careful = 0; careful < 2; ++careful) {
            RunHarness::Policy policy = careful ? RunHarness::Policy(Careful)
                                                : RunHarness::Policy([](UICard&) { return engine::Random::Range(0, 2) == 1; });
            std::vector<int> lengths;
            std::map<std::string, int> kinds;
            int before15 = 0, hundred = 0;
            for (int i = 0; i < runs; ++i) {
                RunHarness::Outcome out = harness.PlayRun(course, policy);
                // The counter is -1 once an ending is chosen; the settles are the cards played.
                int cards = out.settles;
                lengths.push_back(cards);
                before15 += cards < 15;
                hundred += cards >= 100;
                ++kinds[KindName(out.endingKind)];
                reached.insert({int(out.endingKind), out.endingId});
            }
            std::sort(lengths.begin(), lengths.end());
            auto pct = [&](double p) { return lengths[std::min(lengths.size() - 1, size_t(p * double(lengths.size())))]; };
            auto share = [&](const char* k) { return 100.0 * kinds[k] / runs; };
            std::printf("| %d | %s | %d | %d | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.1f%% | %.1f%% |\n", course,
                        careful ? "careful" : "random", pct(0.5), pct(0.9), 100.0 * before15 / runs,
                        100.0 * hundred / runs, share("main-line"), share("branch"), share("random"), share("value"));
        }
    }
    std::vector<std::pair<int, int>> missed;
    for (const auto& e : allEndings) {
        if (!reached.count(e)) missed.push_back(e);
    }
    std::printf("\nendings in the tables: %zu, reached by some run: %zu\n", allEndings.size(), allEndings.size() - missed.size());
    for (const auto& [kind, id] : missed) std::printf("never reached: %s ending %d\n", KindName(CardType(kind)), id);
    return 0;
}
