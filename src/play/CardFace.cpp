/*
 * Builds a CardFace from the table row that a card kind and an id name. CardFace::Of picks the
 * table by kind, checks that the table is loaded and then that it has the row, and passes the row
 * to the event or the ending builder. The builders copy texts and numbers, so a face does not
 * depend on the row afterwards.
 */
#include "play/CardFace.h"

#include "tables/TableManager.h"

#include <stdexcept>

namespace {

// Turns the null of a failed lookup into an exception that names id and kind, so the builders can
// take a reference.
template <class Row>
const Row& Need(const Row* row, CardType kind, int id) {
    if (!row) {
        throw std::out_of_range("no card " + std::to_string(id) + " of kind " + std::to_string(static_cast<int>(kind)) +
                                " in the tables");
    }
    return *row;
}

template <class Row>
CardFace EventFace(const Row& row) {
    CardFace f;
    f.imagePath = row.imagePath;
    f.eventText = row.eventText;
    f.rightText = row.rightText;
    f.leftText = row.leftText;
    f.right = {row.rightLandTax, row.rightHealth, row.rightSubject, row.rightPeople};
    f.left = {row.leftLandTax, row.leftHealth, row.leftSubject, row.leftPeople};
    return f;
}

template <class Row>
CardFace EndingFace(const Row& row) {
    CardFace f;
    f.imagePath = row.imagePath;
    f.eventText = row.eventText;
    return f;
}

} // namespace

CardFace CardFace::Of(CardType kind, int id) {
    TableManager* t = TableManager::Instance();
    // The table fields differ in type, hence the generic lambda. It runs inside the chosen case,
    // so a table that is not loaded stops just its own kind.
    auto table = [&](auto& field) -> auto& {
        if (!field)
            throw std::out_of_range("the table of card kind " + std::to_string(static_cast<int>(kind)) +
                                    " is not loaded");
        return *field;
    };
    switch (kind) {
    case CardType::主线: return EventFace(Need(table(t->mainCircuitEventTable).GetRow(id), kind, id));
    case CardType::支线: return EventFace(Need(table(t->branchEventTable).GetRow(id), kind, id));
    case CardType::普通随机: return EventFace(Need(table(t->ordinaryRandomEventTable).GetRow(id), kind, id));
    case CardType::主线结局: return EndingFace(Need(table(t->mainCircuitEventEndingTable).GetRow(id), kind, id));
    case CardType::支线结局: return EndingFace(Need(table(t->branchEventEndingTable).GetRow(id), kind, id));
    case CardType::随机结局: return EndingFace(Need(table(t->ordinaryRandomEventEndingTable).GetRow(id), kind, id));
    case CardType::数值结局: return EndingFace(Need(table(t->countEndingTable).GetRow(id), kind, id));
    default: throw std::out_of_range("card kind " + std::to_string(static_cast<int>(kind)) + " has no table");
    }
}
