#pragma once

#include <memory>

// A handle on a row that a content table owns, for a record made for a new player: it keeps
// nothing alive and frees nothing, since the tables live for the life of the process.
// Records read back from the save file hold rows of their own (std::make_shared) instead.
template <class Row>
std::shared_ptr<const Row> TableRowRef(const Row* row) {
    return std::shared_ptr<const Row>(std::shared_ptr<const Row>(), row);
}
