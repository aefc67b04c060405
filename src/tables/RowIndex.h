#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The index of a table: key -> row, where a row set later replaces the row with the same
// key. The key is read from the row itself (`KeyField`), so the index holds one pointer per
// slot: an open-addressing hash table, kept at most half full, that the table fills once.
template <class Row, auto KeyField>
class RowIndex {
public:
    // Makes room for `rows` rows without growing.
    void Reserve(size_t rows) {
        if (rows * 2 > slots_.size()) Rehash(std::bit_ceil(rows * 2 < 16 ? size_t{16} : rows * 2));
    }

    // Sets the row of its key, replacing the row held for that key.
    void Set(const Row* row) {
        if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
        const Row*& slot = slots_[SlotOf(row->*KeyField)];
        if (slot == nullptr) ++size_;
        slot = row;
    }

    // The row of the key, or nullptr.
    template <class K>
    const Row* Find(const K& key) const {
        return slots_.empty() ? nullptr : slots_[SlotOf(key)];
    }

    size_t size() const { return size_; }

private:
    static size_t Hash(int32_t key) {
        // Fibonacci hashing spreads consecutive ids over the whole table.
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // The slot that holds `key`, or the empty slot where it would go. There is always an
    // empty slot, since the table is kept at most half full.
    template <class K>
    size_t SlotOf(const K& key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const Row* slot = slots_[i];
            if (slot == nullptr || slot->*KeyField == key) return i;
        }
    }

    void Rehash(size_t capacity) {
        std::vector<const Row*> old(capacity, nullptr);
        old.swap(slots_);
        for (const Row* row : old) {
            if (row != nullptr) slots_[SlotOf(row->*KeyField)] = row;
        }
    }

    std::vector<const Row*> slots_;
    size_t size_ = 0;
};
