#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/scene/Task.h"
#include "tables/CsvLine.h"
#include "tables/CsvReader.h"
#include "tables/ITable.h"
#include "tables/RowColumn.h"
#include "tables/RowIndex.h"
#include "tables/TableTextLoader.h"

// What the eleven content tables share: the asset address, loading through the asset
// loader, parsing the CSV text into rows, and the index by key in which a later row with
// the same key wins.
//
// `KeyField` is the row's key member (&Row::id, or &AudioConfigRow::name). The row type lists
// its columns (Row::Columns(), see RowColumn). A table class derives from this, names its
// address, and makes public the lookups it offers (`using CsvTableBase::GetRow;`).
//
// The table owns its rows. They are made once by SetData and never change or move, so the
// pointers that GetRow and the queries hand out stay valid for the life of the table.
template <class Row, auto KeyField>
class CsvTableBase : public ITable {
public:
    using RowType = Row;
    using Key = std::remove_cvref_t<decltype(std::declval<Row&>().*KeyField)>;
    // The type GetRow takes: the id, or a view of the name.
    using KeyArg = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    using RowList = std::vector<std::unique_ptr<Row>>;

    CsvTableBase(const CsvTableBase&) = delete;
    CsvTableBase& operator=(const CsvTableBase&) = delete;

    // Sets the address and loads the text asset there; OnTextLoaded parses it on arrival.
    engine::Task LoadAsync() override {
        tablePath = std::string(address_);
        co_await TableTextLoader::Load(tablePath, [this](engine::TextAsset* asset) { OnTextLoaded(asset); });
    }

    // The loader's completion: parses the asset's text.
    void OnTextLoaded(const engine::TextAsset* asset) { SetData(asset); }

    void SetData(const engine::TextAsset* asset) {
        assert(asset != nullptr);
        SetData(std::string_view(asset->text()));
    }

    // Parses the text of a table file: appends one row per data line to the row list, then
    // builds the index. A line that cannot be read throws TableParseError; the rows before it
    // stay in the list and the index is not built.
    virtual void SetData(std::string_view text) {
        csvText = CsvReader::Clean(text);
        CsvReader reader(csvText);
        std::string_view lineText;
        int lineNumber = 0;
        while (reader.Next(lineText, lineNumber)) {
            CsvLine line(address_, lineNumber, lineText, columns_);
            auto row = std::make_unique<Row>();
            line.ReadColumns(*row);
            dataList.push_back(std::move(row));
        }
        BuildDictionary();
    }

    // Indexes every row by its key, first to last, so that the later of two rows with the
    // same key is the one found.
    void BuildDictionary() {
        dataDictionary.Reserve(dataList.size());
        for (const auto& row : dataList) dataDictionary.Set(row.get());
    }

    // The asset address of the table's CSV file.
    std::string_view Address() const { return address_; }
    // The address set by LoadAsync; empty before it starts.
    const std::string& TablePath() const { return tablePath; }

protected:
    explicit CsvTableBase(std::string_view address) : address_(address) {}

    // The row with this key, or nullptr.
    const Row* GetRow(KeyArg key) const { return dataDictionary.Find(key); }

    // Every row, in file order.
    const RowList& GetRows() const { return dataList; }

private:
    std::string tablePath;
    std::string csvText;
    RowList dataList;
    RowIndex<Row, KeyField> dataDictionary;

    std::string_view address_;
    static constexpr int columns_ = kColumnCount<Row>;
};
