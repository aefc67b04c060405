#pragma once

// The kind of a card. A card is identified everywhere by (kind, id), the id being
// the key of a row in the kind's table. Kinds 1 to 3 are event cards the player can
// swipe; kinds 4 to 7 are ending cards.
enum class CardType : int {
    无 = 0, // no card
    主线 = 1, // MainCircuitEventTable
    支线 = 2, // BranchEventTable
    普通随机 = 3, // OrdinaryRandomEventTable
    主线结局 = 4, // MainCircuitEventEndingTable
    支线结局 = 5, // BranchEventEndingTable
    随机结局 = 6, // OrdinaryRandomEventEndingTable
    数值结局 = 7, // CountEndingTable
};
